<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>EIdSocketError</name>
    <message>
        <source>Socket Error # %1<byte value="xd"/>
%2</source>
        <translation>Erro de socket nº %1<byte value="xd"/>
%2</translation>
    </message>
</context>
<context>
    <name>IdSocketCalls</name>
    <message>
        <source>Package Size Too Big.</source>
        <translation>Tamanho do pacote grande demais.</translation>
    </message>
    <message>
        <source>Not all bytes sent.</source>
        <translation>Nem todos os bytes foram enviados.</translation>
    </message>
</context>
<context>
    <name>IdWinsock</name>
    <message>
        <source>Interrupted system call.</source>
        <translation>Chamada de sistema interrompida.</translation>
    </message>
    <message>
        <source>Bad file number.</source>
        <translation>Número de arquivo inválido.</translation>
    </message>
    <message>
        <source>Access denied.</source>
        <translation>Acesso negado.</translation>
    </message>
    <message>
        <source>Bad address.</source>
        <translation>Endereço inválido.</translation>
    </message>
    <message>
        <source>Invalid argument.</source>
        <translation>Argumento inválido.</translation>
    </message>
    <message>
        <source>Too many open files.</source>
        <translation>Arquivos abertos demais.</translation>
    </message>
    <message>
        <source>Operation would block.</source>
        <translation>A operação ficaria bloqueada.</translation>
    </message>
    <message>
        <source>Operation now in progress.</source>
        <translation>Operação em andamento.</translation>
    </message>
    <message>
        <source>Operation already in progress.</source>
        <translation>A operação já está em andamento.</translation>
    </message>
    <message>
        <source>Socket operation on non-socket.</source>
        <translation>Operação de socket em algo que não é um socket.</translation>
    </message>
    <message>
        <source>Destination address required.</source>
        <translation>É necessário um endereço de destino.</translation>
    </message>
    <message>
        <source>Message too long.</source>
        <translation>Mensagem longa demais.</translation>
    </message>
    <message>
        <source>Protocol wrong type for socket.</source>
        <translation>Tipo de protocolo errado para o socket.</translation>
    </message>
    <message>
        <source>Bad protocol option.</source>
        <translation>Opção de protocolo inválida.</translation>
    </message>
    <message>
        <source>Protocol not supported.</source>
        <translation>Protocolo não suportado.</translation>
    </message>
    <message>
        <source>Socket type not supported.</source>
        <translation>Tipo de socket não suportado.</translation>
    </message>
    <message>
        <source>Operation not supported on socket.</source>
        <translation>Operação não suportada no socket.</translation>
    </message>
    <message>
        <source>Protocol family not supported.</source>
        <translation>Família de protocolos não suportada.</translation>
    </message>
    <message>
        <source>Address family not supported by protocol family.</source>
        <translation>Família de endereços não suportada pela família de protocolos.</translation>
    </message>
    <message>
        <source>Address already in use.</source>
        <translation>O endereço já está em uso.</translation>
    </message>
    <message>
        <source>Cannot assign requested address.</source>
        <translation>Não foi possível atribuir o endereço solicitado.</translation>
    </message>
    <message>
        <source>Network is down.</source>
        <translation>A rede está fora do ar.</translation>
    </message>
    <message>
        <source>Network is unreachable.</source>
        <translation>A rede está inacessível.</translation>
    </message>
    <message>
        <source>Net dropped connection or reset.</source>
        <translation>A rede derrubou ou redefiniu a conexão.</translation>
    </message>
    <message>
        <source>Software caused connection abort.</source>
        <translation>O software causou o cancelamento da conexão.</translation>
    </message>
    <message>
        <source>Connection reset by peer.</source>
        <translation>Conexão redefinida pela outra ponta.</translation>
    </message>
    <message>
        <source>No buffer space available.</source>
        <translation>Não há espaço de buffer disponível.</translation>
    </message>
    <message>
        <source>Socket is already connected.</source>
        <translation>O socket já está conectado.</translation>
    </message>
    <message>
        <source>Socket is not connected.</source>
        <translation>O socket não está conectado.</translation>
    </message>
    <message>
        <source>Cannot send or receive after socket is closed.</source>
        <translation>Não é possível enviar nem receber depois que o socket foi fechado.</translation>
    </message>
    <message>
        <source>Too many references, cannot splice.</source>
        <translation>Referências demais, não é possível unir.</translation>
    </message>
    <message>
        <source>Connection timed out.</source>
        <translation>Tempo limite da conexão esgotado.</translation>
    </message>
    <message>
        <source>Connection refused.</source>
        <translation>Conexão recusada.</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links.</source>
        <translation>Níveis demais de links simbólicos.</translation>
    </message>
    <message>
        <source>File name too long.</source>
        <translation>Nome de arquivo longo demais.</translation>
    </message>
    <message>
        <source>Host is down.</source>
        <translation>O host está fora do ar.</translation>
    </message>
    <message>
        <source>No route to host.</source>
        <translation>Não há rota para o host.</translation>
    </message>
    <message>
        <source>Directory not empty.</source>
        <translation>A pasta não está vazia.</translation>
    </message>
    <message>
        <source>Too many processes.</source>
        <translation>Processos demais.</translation>
    </message>
    <message>
        <source>Too many users.</source>
        <translation>Usuários demais.</translation>
    </message>
    <message>
        <source>Disk quota exceeded.</source>
        <translation>Cota de disco excedida.</translation>
    </message>
    <message>
        <source>Stale NFS file handle.</source>
        <translation>Identificador de arquivo NFS obsoleto.</translation>
    </message>
    <message>
        <source>Too many levels of remote in path.</source>
        <translation>Níveis remotos demais no caminho.</translation>
    </message>
    <message>
        <source>System call failure.</source>
        <translation>Falha em chamada de sistema.</translation>
    </message>
    <message>
        <source>Host not found.</source>
        <translation>Host não encontrado.</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>Product information</source>
        <translation>Informações do produto</translation>
    </message>
    <message>
        <source>Bevel</source>
        <translation>Chanfro</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>Ícone do programa</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Versão: %1</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Zeruzo Devo Roraz Project</source>
        <translation>Copyright (C) 2026 Projeto Zeruzo Devo Roraz</translation>
    </message>
    <message>
        <source>All rights reserved.</source>
        <translation>Todos os direitos reservados.</translation>
    </message>
    <message>
        <source>Program version: %1</source>
        <translation>Versão do programa: %1</translation>
    </message>
    <message>
        <source>Web address: %1</source>
        <translation>Endereço web: %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TEchoRuns</name>
    <message>
        <source>**Host Not Found**</source>
        <translation>**Host não encontrado**</translation>
    </message>
    <message>
        <source>**Host Name Not Found**</source>
        <translation>**Nome do host não encontrado**</translation>
    </message>
    <message>
        <source>No Response</source>
        <translation>Sem resposta</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconhecido</translation>
    </message>
    <message>
        <source>---------- Beginning Ping for %1 %2 ----------</source>
        <translation>---------- Início do ping para %1 %2 ----------</translation>
    </message>
    <message>
        <source>---------- End of Ping for %1 ----------</source>
        <translation>---------- Fim do ping para %1 ----------</translation>
    </message>
    <message>
        <source>********** Ping Aborted by User **********</source>
        <translation>********** Ping cancelado pelo usuário **********</translation>
    </message>
    <message>
        <source>---------- Ping Ended Due to Errors ----------</source>
        <translation>---------- Ping encerrado devido a erros ----------</translation>
    </message>
    <message>
        <source>---------- Beginning Trace Route for %1 %2 ----------</source>
        <translation>---------- Início do rastreamento de rota para %1 %2 ----------</translation>
    </message>
    <message>
        <source>---------- End of Trace Route for %1 ----------</source>
        <translation>---------- Fim do rastreamento de rota para %1 ----------</translation>
    </message>
    <message>
        <source>********** Trace Route Aborted by User **********</source>
        <translation>********** Rastreamento de rota cancelado pelo usuário **********</translation>
    </message>
    <message>
        <source>---------- Trace Route Ended Due to Errors ----------</source>
        <translation>---------- Rastreamento de rota encerrado devido a erros ----------</translation>
    </message>
    <message>
        <source>Reply #%1: RTT = %2ms  Bytes = %3  From = %4 (%5)</source>
        <translation>Resposta nº %1: RTT = %2 ms  Bytes = %3  De = %4 (%5)</translation>
    </message>
    <message>
        <source>Packets: Sent = %1, Received = %2, Lost = %3 (%4% loss)</source>
        <translation>Pacotes: enviados = %1, recebidos = %2, perdidos = %3 (%4% de perda)</translation>
    </message>
    <message>
        <source>Approximate Round Trip Times (in milliseconds): Min = %1ms, Max = %2ms, Avg = %3ms</source>
        <translation>Tempos aproximados de ida e volta (em milissegundos): mínimo = %1 ms, máximo = %2 ms, média = %3 ms</translation>
    </message>
    <message>
        <source>Socket Error during PING operation: %1</source>
        <translation>Erro de socket durante o ping: %1</translation>
    </message>
    <message>
        <source>Socket Error during Trace Route operation: %1</source>
        <translation>Erro de socket durante o rastreamento de rota: %1</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>erro desconhecido</translation>
    </message>
    <message>
        <source>Error during PING operation: %1</source>
        <translation>Erro durante o ping: %1</translation>
    </message>
    <message>
        <source>Error during Trace Route operation: %1</source>
        <translation>Erro durante o rastreamento de rota: %1</translation>
    </message>
    <message>
        <source>Integer overflow in the sum of the round-trip times</source>
        <translation>Estouro de inteiro na soma dos tempos de ida e volta</translation>
    </message>
</context>
<context>
    <name>TRoundTripChart</name>
    <message>
        <source>Round-trip times</source>
        <translation>Tempos de ida e volta</translation>
    </message>
    <message>
        <source>A row for each hop or echo: its number, round-trip time, address and name</source>
        <translation>Uma linha por salto ou eco: número, tempo de ida e volta, endereço e nome</translation>
    </message>
    <message>
        <source>No run yet: start a ping or a trace.</source>
        <translation>Nenhuma execução ainda: inicie um ping ou um rastreamento de rota.</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>perdido</translation>
    </message>
    <message>
        <source>echo</source>
        <translation>eco</translation>
    </message>
    <message>
        <source>hop</source>
        <translation>salto</translation>
    </message>
    <message>
        <source>min %1 ms</source>
        <translation>mín %1 ms</translation>
    </message>
    <message>
        <source>avg %1 ms</source>
        <translation>méd %1 ms</translation>
    </message>
    <message>
        <source>max %1 ms</source>
        <translation>máx %1 ms</translation>
    </message>
    <message>
        <source>hop %1 now %2, before %3</source>
        <translation>salto %1 agora %2, antes %3</translation>
    </message>
    <message>
        <source>Disc: answer. Diamond: destination. Cross: no answer. Hollow, dashed: the run before.</source>
        <translation>Círculo: resposta. Losango: destino. Cruz: sem resposta. Vazado, tracejado: a execução anterior.</translation>
    </message>
    <message>
        <source>Disc: answer. Diamond: destination. Cross: no answer.</source>
        <translation>Círculo: resposta. Losango: destino. Cruz: sem resposta.</translation>
    </message>
    <message>
        <source>%1: no answer</source>
        <translation>%1: sem resposta</translation>
    </message>
    <message>
        <source>%1: %2 ms from %3 (%4)</source>
        <translation>%1: %2 ms de %3 (%4)</translation>
    </message>
    <message>
        <source>%1: %2 ms from %3</source>
        <translation>%1: %2 ms de %3</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Round-trip time</source>
        <translation>Tempo de ida e volta</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Endereço</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
</context>
<context>
    <name>TRunLogView</name>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
</context>
<context>
    <name>TRunReading</name>
    <message>
        <source>Tracing the route to %1; hops so far: %2.</source>
        <translation>Rastreando a rota até %1; saltos até agora: %2.</translation>
    </message>
    <message>
        <source>Pinging %1; echoes so far: %2.</source>
        <translation>Fazendo ping em %1; ecos até agora: %2.</translation>
    </message>
    <message>
        <source>The name %1 could not be found, so no echo was sent.</source>
        <translation>O nome %1 não foi encontrado, por isso nenhum eco foi enviado.</translation>
    </message>
    <message>
        <source>The run stopped on an error: %1</source>
        <translation>A execução parou devido a um erro: %1</translation>
    </message>
    <message>
        <source>The destination %1 answered at hop %2, after %3 ms.</source>
        <translation>O destino %1 respondeu no salto %2, após %3 ms.</translation>
    </message>
    <message>
        <source>Hop %1 (%2) answered that %3 cannot be reached from there; the destination did not answer.</source>
        <translation>O salto %1 (%2) respondeu que %3 não pode ser alcançado a partir dali; o destino não respondeu.</translation>
    </message>
    <message>
        <source>Nothing answered at any of the %1 hops: the path ends before the first router, or the routers and the destination ignore echo requests.</source>
        <translation>Nada respondeu em nenhum dos %1 saltos: o caminho termina antes do primeiro roteador, ou os roteadores e o destino ignoram solicitações de eco.</translation>
    </message>
    <message>
        <source>Routers answered up to hop %1, but the destination %2 did not answer within %1 hops.</source>
        <translation>Os roteadores responderam até o salto %1, mas o destino %2 não respondeu em %1 saltos.</translation>
    </message>
    <message>
        <source>Nothing answered after hop %1 (%2): the path ends there, or the destination ignores echo requests.</source>
        <translation>Nada respondeu depois do salto %1 (%2): o caminho termina ali, ou o destino ignora solicitações de eco.</translation>
    </message>
    <message>
        <source>The trace to %1 was cancelled at hop %2, before the destination answered.</source>
        <translation>O rastreamento de rota até %1 foi cancelado no salto %2, antes que o destino respondesse.</translation>
    </message>
    <message>
        <source>%1 answered all %2 echoes: fastest %3 ms, average %4 ms, slowest %5 ms.</source>
        <translation>%1 respondeu a todos os %2 ecos: mais rápido %3 ms, média %4 ms, mais lento %5 ms.</translation>
    </message>
    <message>
        <source>%1 answered %2 of %3 echoes; the others got no answer in time. Fastest %4 ms, average %5 ms, slowest %6 ms.</source>
        <translation>%1 respondeu a %2 de %3 ecos; os outros não receberam resposta a tempo. Mais rápido %4 ms, média %5 ms, mais lento %6 ms.</translation>
    </message>
    <message>
        <source>%1 answered none of the %2 echoes: it may be down or out of reach, or it ignores echo requests.</source>
        <translation>%1 não respondeu a nenhum dos %2 ecos: pode estar fora do ar ou inacessível, ou ignora solicitações de eco.</translation>
    </message>
    <message>
        <source>The ping to %1 was cancelled after %2 echoes.</source>
        <translation>O ping para %1 foi cancelado após %2 ecos.</translation>
    </message>
    <message>
        <source>Hop %1 did not answer, but later hops did: that router does not answer probes, which is common and harmless.</source>
        <translation>O salto %1 não respondeu, mas os seguintes sim: esse roteador não responde a sondas, o que é comum e inofensivo.</translation>
    </message>
    <message>
        <source>Hops %1 did not answer, but later hops did: those routers do not answer probes, which is common and harmless.</source>
        <translation>Os saltos %1 não responderam, mas os seguintes sim: esses roteadores não respondem a sondas, o que é comum e inofensivo.</translation>
    </message>
    <message>
        <source>No name was found for %1.</source>
        <translation>Nenhum nome foi encontrado para %1.</translation>
    </message>
    <message>
        <source>The route has changed: hop %1 answered from %2 this time, from %3 in the run before.</source>
        <translation>A rota mudou: o salto %1 respondeu desta vez de %2, e de %3 na execução anterior.</translation>
    </message>
    <message>
        <source>Hops %1 changed as well.</source>
        <translation>Os saltos %1 também mudaram.</translation>
    </message>
    <message>
        <source>The answers came from %1, a router that says %2 cannot be reached from there.</source>
        <translation>As respostas vieram de %1, um roteador que informa que %2 não pode ser alcançado a partir dali.</translation>
    </message>
</context>
<context>
    <name>TZdrCommandLine</name>
    <message>
        <source>&apos;--%1&apos; takes a host, not &apos;%2&apos;.</source>
        <translation>&quot;--%1&quot; espera um host, não &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>TZdrSaveDialog</name>
    <message>
        <source>%1
The folder does not exist.
Check the path and try again.</source>
        <translation>%1
A pasta não existe.
Verifique o caminho e tente novamente.</translation>
    </message>
</context>
<context>
    <name>TfrmChart</name>
    <message>
        <source>Zeruzo Devo Roraz Chart</source>
        <translation>Gráfico do Zeruzo Devo Roraz</translation>
    </message>
    <message>
        <source>What the run means</source>
        <translation>O que a execução significa</translation>
    </message>
    <message>
        <source>&amp;Save Picture…</source>
        <translation>&amp;Salvar imagem…</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fechar</translation>
    </message>
    <message>
        <source>No run yet.</source>
        <translation>Nenhuma execução ainda.</translation>
    </message>
    <message>
        <source>PNG Picture (*.png)</source>
        <translation>Imagem PNG (*.png)</translation>
    </message>
    <message>
        <source>Error Saving Picture</source>
        <translation>Erro ao salvar a imagem</translation>
    </message>
    <message>
        <source>Unable to save the picture: %1</source>
        <translation>Não foi possível salvar a imagem: %1</translation>
    </message>
</context>
<context>
    <name>TfrmHelpScreen</name>
    <message>
        <source>ZERUZODEVORORAZ - A visual Ping and Visual TraceRoute utility provided by Zeruzo Devo Roraz Project 
(https://zeruzodevororaz.org/).

Copyright (C) 2026 Zeruzo Devo Roraz Project. All rights reserved.
This program is provided as is, without any warranty except where the law requires one. You use it at your own risk.

Questions, suggestions and reports of faults are welcome through the web address above.

PLEASE NOTE THAT YOU NEED NOT BE LOGGED IN AS AN ADMINISTRATOR TO USE THIS SOFTWARE

ZeruzoDevoRoraz is a &quot;visual&quot; ping and tracerout application. No more command line pings!

INSTALLATION - Install the zeruzodevororaz package with your Linux system&apos;s package manager.

Enter a host name or IP address in the ADDRESS field. Click the PING or TraceRoute button.

PING sends data to the host machine identified in the ADDRESS field. The operation records how long it takes for 
the data packet to reach the server and then be answered. Please note that it is possible for a host (server) to not 
respond to such a request.

TRACEROUTE tracks the path that a data packet takes getting from your computer to the host machine identified in the 
ADDRESS field. If PING is unsuccessful in reaching the desired address, TRACEROUTE can be used to see how far 
along to the server the data packets are traveling before being lost. TRACEROUTE will also attempt to identify the 
host name for each network device it passes through on its way to the host computer you specified in the ADDRESS field.</source>
        <translation>ZERUZODEVORORAZ – um utilitário gráfico de Ping e TraceRoute do projeto Zeruzo Devo Roraz
(https://zeruzodevororaz.org/).

Copyright (C) 2026 Projeto Zeruzo Devo Roraz. Todos os direitos reservados.
Este programa é fornecido como está, sem nenhuma garantia, exceto onde a lei exigir uma. Você o usa por sua conta e risco.

Perguntas, sugestões e relatos de falhas são bem-vindos pelo endereço web acima.

OBSERVE QUE VOCÊ NÃO PRECISA ESTAR CONECTADO COMO ADMINISTRADOR PARA USAR ESTE PROGRAMA.

ZeruzoDevoRoraz é um aplicativo &quot;gráfico&quot; de ping e traceroute. Chega de pings na linha de comando!

INSTALAÇÃO – Instale o pacote zeruzodevororaz com o gerenciador de pacotes do seu sistema Linux.

Digite um nome de host ou endereço IP no campo ENDEREÇO. Clique no botão PING ou TraceRoute.

PING envia dados para o computador indicado no campo ENDEREÇO. A operação registra quanto tempo o pacote de dados
leva para chegar ao servidor e ser respondido. Observe que é possível que um host (servidor) não responda
a esse tipo de solicitação.

TRACEROUTE acompanha o caminho que um pacote de dados percorre do seu computador até o computador indicado no campo
ENDEREÇO. Se o PING não conseguir alcançar o endereço desejado, o TRACEROUTE pode mostrar até onde os pacotes de dados
chegam a caminho do servidor antes de se perderem. O TRACEROUTE também tenta identificar o nome de cada dispositivo
de rede pelo qual passa a caminho do computador que você indicou no campo ENDEREÇO.</translation>
    </message>
    <message>
        <source>Zeruzo Devo Roraz Help</source>
        <translation>Ajuda do Zeruzo Devo Roraz</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Help text</source>
        <translation>Texto de ajuda</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fechar</translation>
    </message>
</context>
<context>
    <name>TfrmMainForm</name>
    <message>
        <source>*** Please Wait...Shutting Down ***</source>
        <translation>*** Aguarde… Encerrando ***</translation>
    </message>
    <message>
        <source>Hold On There!</source>
        <translation>Espere aí!</translation>
    </message>
    <message>
        <source>You must enter an network address</source>
        <translation>Você precisa digitar um endereço de rede.</translation>
    </message>
    <message>
        <source>Zeruzo Devo Roraz Utility</source>
        <translation>Utilitário Zeruzo Devo Roraz</translation>
    </message>
    <message>
        <source>Menu</source>
        <extracomment>The accessible name of the menu bar.</extracomment>
        <translation>Menu</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Arquivo</translation>
    </message>
    <message>
        <source>File</source>
        <extracomment>The accessible name of the File menu.</extracomment>
        <translation>Arquivo</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>Sai&amp;r</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Aj&amp;uda</translation>
    </message>
    <message>
        <source>Help</source>
        <extracomment>The accessible name of the Help menu.</extracomment>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>Information and Legal Stuff</source>
        <translation>Informações e questões legais</translation>
    </message>
    <message>
        <source>&amp;About ZeruzoDevoRoraz</source>
        <translation>&amp;Sobre o ZeruzoDevoRoraz</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Endereço</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Endereço:</translation>
    </message>
    <message>
        <source>Address history</source>
        <translation>Histórico de endereços</translation>
    </message>
    <message>
        <source>&amp;Ping</source>
        <translation>&amp;Ping</translation>
    </message>
    <message>
        <source>&amp;TraceRoute</source>
        <translation>&amp;TraceRoute</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <source>Run log</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>&amp;Clear Data</source>
        <translation>&amp;Limpar</translation>
    </message>
    <message>
        <source>&amp;Log To File</source>
        <translation>&amp;Salvar</translation>
    </message>
    <message>
        <source>Text File (*.txt)</source>
        <translation>Arquivo de texto (*.txt)</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Não foi possível criar o arquivo %1</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Erro de gravação</translation>
    </message>
    <message>
        <source>Error Writing Log File</source>
        <translation>Erro ao salvar o registro</translation>
    </message>
    <message>
        <source>Unable to write log file: %1</source>
        <translation>Não foi possível salvar o registro: %1</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Exibir</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Exibir</translation>
    </message>
    <message>
        <source>Round-Trip &amp;Chart</source>
        <translation>&amp;Gráfico de ida e volta</translation>
    </message>
</context>
<context>
    <name>ZdrCommandLine</name>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos; for more information.
</source>
        <translation>%1: %2
Experimente &quot;%1 --help&quot; para mais informações.
</translation>
    </message>
    <message>
        <source>Checks whether a network host answers (Ping) and which routers lie on the way to it (TraceRoute), over IPv4 or IPv6, in a window.</source>
        <translation>Verifica, em uma janela, se um host da rede responde (Ping) e quais roteadores estão no caminho até ele (TraceRoute), por IPv4 ou IPv6.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Mostrar esta ajuda e sair.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Mostrar a versão e sair.</translation>
    </message>
    <message>
        <source>host</source>
        <extracomment>The name of the value after --ping and --trace, and of the argument.</extracomment>
        <translation>host</translation>
    </message>
    <message>
        <source>Ping &lt;host&gt; as soon as the window opens.</source>
        <translation>Fazer ping em &lt;host&gt; assim que a janela abrir.</translation>
    </message>
    <message>
        <source>Trace the route to &lt;host&gt; as soon as the window opens.</source>
        <translation>Rastrear a rota até &lt;host&gt; assim que a janela abrir.</translation>
    </message>
    <message>
        <source>Host name or IP address to put into the address box.</source>
        <translation>Nome do host ou endereço IP para o campo de endereço.</translation>
    </message>
    <message>
        <source>[host]</source>
        <translation>[host]</translation>
    </message>
    <message>
        <source>give one host, either alone or after --ping or --trace.</source>
        <translation>informe um único host, sozinho ou após --ping ou --trace.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>zeruzodevororaz: no display to open the window on. Start the program in a desktop session (DISPLAY or WAYLAND_DISPLAY set), or choose a Qt platform with QT_QPA_PLATFORM.
</source>
        <translation>zeruzodevororaz: não há tela em que abrir a janela. Inicie o programa em uma sessão de desktop (com DISPLAY ou WAYLAND_DISPLAY definida) ou escolha uma plataforma Qt com QT_QPA_PLATFORM.
</translation>
    </message>
</context>
</TS>
