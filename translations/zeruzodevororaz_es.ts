<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>EIdSocketError</name>
    <message>
        <source>Socket Error # %1<byte value="xd"/>
%2</source>
        <translation>Error de socket n.º %1<byte value="xd"/>
%2</translation>
    </message>
</context>
<context>
    <name>IdSocketCalls</name>
    <message>
        <source>Package Size Too Big.</source>
        <translation>El tamaño del paquete es demasiado grande.</translation>
    </message>
    <message>
        <source>Not all bytes sent.</source>
        <translation>No se enviaron todos los bytes.</translation>
    </message>
</context>
<context>
    <name>IdWinsock</name>
    <message>
        <source>Interrupted system call.</source>
        <translation>Llamada al sistema interrumpida.</translation>
    </message>
    <message>
        <source>Bad file number.</source>
        <translation>Número de archivo incorrecto.</translation>
    </message>
    <message>
        <source>Access denied.</source>
        <translation>Acceso denegado.</translation>
    </message>
    <message>
        <source>Bad address.</source>
        <translation>Dirección incorrecta.</translation>
    </message>
    <message>
        <source>Invalid argument.</source>
        <translation>Argumento no válido.</translation>
    </message>
    <message>
        <source>Too many open files.</source>
        <translation>Demasiados archivos abiertos.</translation>
    </message>
    <message>
        <source>Operation would block.</source>
        <translation>La operación se bloquearía.</translation>
    </message>
    <message>
        <source>Operation now in progress.</source>
        <translation>Operación en curso.</translation>
    </message>
    <message>
        <source>Operation already in progress.</source>
        <translation>La operación ya está en curso.</translation>
    </message>
    <message>
        <source>Socket operation on non-socket.</source>
        <translation>Operación de socket sobre algo que no es un socket.</translation>
    </message>
    <message>
        <source>Destination address required.</source>
        <translation>Se necesita una dirección de destino.</translation>
    </message>
    <message>
        <source>Message too long.</source>
        <translation>Mensaje demasiado largo.</translation>
    </message>
    <message>
        <source>Protocol wrong type for socket.</source>
        <translation>Tipo de protocolo incorrecto para el socket.</translation>
    </message>
    <message>
        <source>Bad protocol option.</source>
        <translation>Opción de protocolo incorrecta.</translation>
    </message>
    <message>
        <source>Protocol not supported.</source>
        <translation>Protocolo no admitido.</translation>
    </message>
    <message>
        <source>Socket type not supported.</source>
        <translation>Tipo de socket no admitido.</translation>
    </message>
    <message>
        <source>Operation not supported on socket.</source>
        <translation>Operación no admitida en el socket.</translation>
    </message>
    <message>
        <source>Protocol family not supported.</source>
        <translation>Familia de protocolos no admitida.</translation>
    </message>
    <message>
        <source>Address family not supported by protocol family.</source>
        <translation>La familia de protocolos no admite la familia de direcciones.</translation>
    </message>
    <message>
        <source>Address already in use.</source>
        <translation>La dirección ya está en uso.</translation>
    </message>
    <message>
        <source>Cannot assign requested address.</source>
        <translation>No se puede asignar la dirección solicitada.</translation>
    </message>
    <message>
        <source>Network is down.</source>
        <translation>La red no está disponible.</translation>
    </message>
    <message>
        <source>Network is unreachable.</source>
        <translation>La red es inalcanzable.</translation>
    </message>
    <message>
        <source>Net dropped connection or reset.</source>
        <translation>La red cortó o restableció la conexión.</translation>
    </message>
    <message>
        <source>Software caused connection abort.</source>
        <translation>El software provocó la interrupción de la conexión.</translation>
    </message>
    <message>
        <source>Connection reset by peer.</source>
        <translation>El otro extremo restableció la conexión.</translation>
    </message>
    <message>
        <source>No buffer space available.</source>
        <translation>No queda espacio de búfer disponible.</translation>
    </message>
    <message>
        <source>Socket is already connected.</source>
        <translation>El socket ya está conectado.</translation>
    </message>
    <message>
        <source>Socket is not connected.</source>
        <translation>El socket no está conectado.</translation>
    </message>
    <message>
        <source>Cannot send or receive after socket is closed.</source>
        <translation>No se puede enviar ni recibir después de cerrar el socket.</translation>
    </message>
    <message>
        <source>Too many references, cannot splice.</source>
        <translation>Demasiadas referencias, no se puede empalmar.</translation>
    </message>
    <message>
        <source>Connection timed out.</source>
        <translation>Se agotó el tiempo de espera de la conexión.</translation>
    </message>
    <message>
        <source>Connection refused.</source>
        <translation>Conexión rechazada.</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links.</source>
        <translation>Demasiados niveles de enlaces simbólicos.</translation>
    </message>
    <message>
        <source>File name too long.</source>
        <translation>Nombre de archivo demasiado largo.</translation>
    </message>
    <message>
        <source>Host is down.</source>
        <translation>El equipo no está disponible.</translation>
    </message>
    <message>
        <source>No route to host.</source>
        <translation>No hay ruta hasta el equipo.</translation>
    </message>
    <message>
        <source>Directory not empty.</source>
        <translation>La carpeta no está vacía.</translation>
    </message>
    <message>
        <source>Too many processes.</source>
        <translation>Demasiados procesos.</translation>
    </message>
    <message>
        <source>Too many users.</source>
        <translation>Demasiados usuarios.</translation>
    </message>
    <message>
        <source>Disk quota exceeded.</source>
        <translation>Se superó la cuota de disco.</translation>
    </message>
    <message>
        <source>Stale NFS file handle.</source>
        <translation>Descriptor de archivo NFS obsoleto.</translation>
    </message>
    <message>
        <source>Too many levels of remote in path.</source>
        <translation>Demasiados niveles remotos en la ruta.</translation>
    </message>
    <message>
        <source>System call failure.</source>
        <translation>Fallo de una llamada al sistema.</translation>
    </message>
    <message>
        <source>Host not found.</source>
        <translation>No se encontró el equipo.</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Product information</source>
        <translation>Información del producto</translation>
    </message>
    <message>
        <source>Bevel</source>
        <translation>Bisel</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>Icono del programa</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Versión: %1</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Zeruzo Devo Roraz Project</source>
        <translation>Copyright (C) 2026 Proyecto Zeruzo Devo Roraz</translation>
    </message>
    <message>
        <source>All rights reserved.</source>
        <translation>Todos los derechos reservados.</translation>
    </message>
    <message>
        <source>Program version: %1</source>
        <translation>Versión del programa: %1</translation>
    </message>
    <message>
        <source>Web address: %1</source>
        <translation>Dirección web: %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>TEchoRuns</name>
    <message>
        <source>**Host Not Found**</source>
        <translation>**No se encontró el equipo**</translation>
    </message>
    <message>
        <source>**Host Name Not Found**</source>
        <translation>**No se encontró el nombre del equipo**</translation>
    </message>
    <message>
        <source>No Response</source>
        <translation>Sin respuesta</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>---------- Beginning Ping for %1 %2 ----------</source>
        <translation>---------- Inicio del ping a %1 %2 ----------</translation>
    </message>
    <message>
        <source>---------- End of Ping for %1 ----------</source>
        <translation>---------- Fin del ping a %1 ----------</translation>
    </message>
    <message>
        <source>********** Ping Aborted by User **********</source>
        <translation>********** Ping cancelado por el usuario **********</translation>
    </message>
    <message>
        <source>---------- Ping Ended Due to Errors ----------</source>
        <translation>---------- Ping terminado a causa de errores ----------</translation>
    </message>
    <message>
        <source>---------- Beginning Trace Route for %1 %2 ----------</source>
        <translation>---------- Inicio del trazado de ruta a %1 %2 ----------</translation>
    </message>
    <message>
        <source>---------- End of Trace Route for %1 ----------</source>
        <translation>---------- Fin del trazado de ruta a %1 ----------</translation>
    </message>
    <message>
        <source>********** Trace Route Aborted by User **********</source>
        <translation>********** Trazado de ruta cancelado por el usuario **********</translation>
    </message>
    <message>
        <source>---------- Trace Route Ended Due to Errors ----------</source>
        <translation>---------- Trazado de ruta terminado a causa de errores ----------</translation>
    </message>
    <message>
        <source>Reply #%1: RTT = %2ms  Bytes = %3  From = %4 (%5)</source>
        <translation>Respuesta n.º %1: RTT = %2 ms  Bytes = %3  Desde = %4 (%5)</translation>
    </message>
    <message>
        <source>Packets: Sent = %1, Received = %2, Lost = %3 (%4% loss)</source>
        <translation>Paquetes: enviados = %1, recibidos = %2, perdidos = %3 (%4 % de pérdida)</translation>
    </message>
    <message>
        <source>Approximate Round Trip Times (in milliseconds): Min = %1ms, Max = %2ms, Avg = %3ms</source>
        <translation>Tiempos aproximados de ida y vuelta (en milisegundos): mínimo = %1 ms, máximo = %2 ms, media = %3 ms</translation>
    </message>
    <message>
        <source>Socket Error during PING operation: %1</source>
        <translation>Error de socket durante el ping: %1</translation>
    </message>
    <message>
        <source>Socket Error during Trace Route operation: %1</source>
        <translation>Error de socket durante el trazado de ruta: %1</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>error desconocido</translation>
    </message>
    <message>
        <source>Error during PING operation: %1</source>
        <translation>Error durante el ping: %1</translation>
    </message>
    <message>
        <source>Error during Trace Route operation: %1</source>
        <translation>Error durante el trazado de ruta: %1</translation>
    </message>
    <message>
        <source>Integer overflow in the sum of the round-trip times</source>
        <translation>Desbordamiento de entero en la suma de los tiempos de ida y vuelta</translation>
    </message>
</context>
<context>
    <name>TRoundTripChart</name>
    <message>
        <source>Round-trip times</source>
        <translation>Tiempos de ida y vuelta</translation>
    </message>
    <message>
        <source>A row for each hop or echo: its number, round-trip time, address and name</source>
        <translation>Una fila por salto o eco: su número, tiempo de ida y vuelta, dirección y nombre</translation>
    </message>
    <message>
        <source>No run yet: start a ping or a trace.</source>
        <translation>Aún no hay ninguna ejecución: inicie un ping o un trazado de ruta.</translation>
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
        <translation>med %1 ms</translation>
    </message>
    <message>
        <source>max %1 ms</source>
        <translation>máx %1 ms</translation>
    </message>
    <message>
        <source>hop %1 now %2, before %3</source>
        <translation>salto %1 ahora %2, antes %3</translation>
    </message>
    <message>
        <source>Disc: answer. Diamond: destination. Cross: no answer. Hollow, dashed: the run before.</source>
        <translation>Círculo: respuesta. Rombo: destino. Cruz: sin respuesta. Hueco, discontinuo: la ejecución anterior.</translation>
    </message>
    <message>
        <source>Disc: answer. Diamond: destination. Cross: no answer.</source>
        <translation>Círculo: respuesta. Rombo: destino. Cruz: sin respuesta.</translation>
    </message>
    <message>
        <source>%1: no answer</source>
        <translation>%1: sin respuesta</translation>
    </message>
    <message>
        <source>%1: %2 ms from %3 (%4)</source>
        <translation>%1: %2 ms desde %3 (%4)</translation>
    </message>
    <message>
        <source>%1: %2 ms from %3</source>
        <translation>%1: %2 ms desde %3</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Round-trip time</source>
        <translation>Tiempo de ida y vuelta</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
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
        <translation>Trazando la ruta a %1; saltos hasta ahora: %2.</translation>
    </message>
    <message>
        <source>Pinging %1; echoes so far: %2.</source>
        <translation>Haciendo ping a %1; ecos hasta ahora: %2.</translation>
    </message>
    <message>
        <source>The name %1 could not be found, so no echo was sent.</source>
        <translation>No se encontró el nombre %1, así que no se envió ningún eco.</translation>
    </message>
    <message>
        <source>The run stopped on an error: %1</source>
        <translation>La ejecución se detuvo por un error: %1</translation>
    </message>
    <message>
        <source>The destination %1 answered at hop %2, after %3 ms.</source>
        <translation>El destino %1 respondió en el salto %2, tras %3 ms.</translation>
    </message>
    <message>
        <source>Hop %1 (%2) answered that %3 cannot be reached from there; the destination did not answer.</source>
        <translation>El salto %1 (%2) respondió que %3 es inalcanzable desde allí; el destino no respondió.</translation>
    </message>
    <message>
        <source>Nothing answered at any of the %1 hops: the path ends before the first router, or the routers and the destination ignore echo requests.</source>
        <translation>Nada respondió en ninguno de los %1 saltos: el camino termina antes del primer router, o los routers y el destino ignoran las solicitudes de eco.</translation>
    </message>
    <message>
        <source>Routers answered up to hop %1, but the destination %2 did not answer within %1 hops.</source>
        <translation>Los routers respondieron hasta el salto %1, pero el destino %2 no respondió en %1 saltos.</translation>
    </message>
    <message>
        <source>Nothing answered after hop %1 (%2): the path ends there, or the destination ignores echo requests.</source>
        <translation>Nada respondió después del salto %1 (%2): el camino termina ahí, o el destino ignora las solicitudes de eco.</translation>
    </message>
    <message>
        <source>The trace to %1 was cancelled at hop %2, before the destination answered.</source>
        <translation>El trazado de ruta a %1 se canceló en el salto %2, antes de que respondiera el destino.</translation>
    </message>
    <message>
        <source>%1 answered all %2 echoes: fastest %3 ms, average %4 ms, slowest %5 ms.</source>
        <translation>%1 respondió a los %2 ecos: el más rápido %3 ms, media %4 ms, el más lento %5 ms.</translation>
    </message>
    <message>
        <source>%1 answered %2 of %3 echoes; the others got no answer in time. Fastest %4 ms, average %5 ms, slowest %6 ms.</source>
        <translation>%1 respondió a %2 de %3 ecos; los demás no recibieron respuesta a tiempo. El más rápido %4 ms, media %5 ms, el más lento %6 ms.</translation>
    </message>
    <message>
        <source>%1 answered none of the %2 echoes: it may be down or out of reach, or it ignores echo requests.</source>
        <translation>%1 no respondió a ninguno de los %2 ecos: puede que no esté disponible o esté fuera de alcance, o que ignore las solicitudes de eco.</translation>
    </message>
    <message>
        <source>The ping to %1 was cancelled after %2 echoes.</source>
        <translation>El ping a %1 se canceló tras %2 ecos.</translation>
    </message>
    <message>
        <source>Hop %1 did not answer, but later hops did: that router does not answer probes, which is common and harmless.</source>
        <translation>El salto %1 no respondió, pero los siguientes sí: ese router no responde a las sondas, algo habitual e inofensivo.</translation>
    </message>
    <message>
        <source>Hops %1 did not answer, but later hops did: those routers do not answer probes, which is common and harmless.</source>
        <translation>Los saltos %1 no respondieron, pero los siguientes sí: esos routers no responden a las sondas, algo habitual e inofensivo.</translation>
    </message>
    <message>
        <source>No name was found for %1.</source>
        <translation>No se encontró ningún nombre para %1.</translation>
    </message>
    <message>
        <source>The route has changed: hop %1 answered from %2 this time, from %3 in the run before.</source>
        <translation>La ruta ha cambiado: el salto %1 respondió esta vez desde %2, y desde %3 en la ejecución anterior.</translation>
    </message>
    <message>
        <source>Hops %1 changed as well.</source>
        <translation>Los saltos %1 también cambiaron.</translation>
    </message>
    <message>
        <source>The answers came from %1, a router that says %2 cannot be reached from there.</source>
        <translation>Las respuestas llegaron de %1, un router que indica que %2 es inalcanzable desde allí.</translation>
    </message>
</context>
<context>
    <name>TZdrCommandLine</name>
    <message>
        <source>&apos;--%1&apos; takes a host, not &apos;%2&apos;.</source>
        <translation>«--%1» requiere un equipo, no «%2».</translation>
    </message>
</context>
<context>
    <name>TZdrSaveDialog</name>
    <message>
        <source>%1
The folder does not exist.
Check the path and try again.</source>
        <translation>%1
La carpeta no existe.
Compruebe la ruta e inténtelo de nuevo.</translation>
    </message>
</context>
<context>
    <name>TfrmChart</name>
    <message>
        <source>Zeruzo Devo Roraz Chart</source>
        <translation>Gráfico de Zeruzo Devo Roraz</translation>
    </message>
    <message>
        <source>What the run means</source>
        <translation>Qué significa la ejecución</translation>
    </message>
    <message>
        <source>&amp;Save Picture…</source>
        <translation>&amp;Guardar imagen…</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>No run yet.</source>
        <translation>Aún no hay ninguna ejecución.</translation>
    </message>
    <message>
        <source>PNG Picture (*.png)</source>
        <translation>Imagen PNG (*.png)</translation>
    </message>
    <message>
        <source>Error Saving Picture</source>
        <translation>Error al guardar la imagen</translation>
    </message>
    <message>
        <source>Unable to save the picture: %1</source>
        <translation>No se puede guardar la imagen: %1</translation>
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
        <translation>ZERUZODEVORORAZ: una utilidad gráfica de Ping y TraceRoute del proyecto Zeruzo Devo Roraz
(https://zeruzodevororaz.org/).

Copyright (C) 2026 Proyecto Zeruzo Devo Roraz. Todos los derechos reservados.
Este programa se proporciona tal cual, sin ninguna garantía salvo donde la ley la exija. Lo usa bajo su propia responsabilidad.

Las preguntas, sugerencias e informes de fallos son bienvenidos a través de la dirección web anterior.

TENGA EN CUENTA QUE NO NECESITA INICIAR SESIÓN COMO ADMINISTRADOR PARA USAR ESTE PROGRAMA.

ZeruzoDevoRoraz es una aplicación «gráfica» de ping y traceroute. ¡Se acabaron los pings en la línea de órdenes!

INSTALACIÓN: instale el paquete zeruzodevororaz con el gestor de paquetes de su sistema Linux.

Escriba un nombre de equipo o una dirección IP en el campo DIRECCIÓN. Pulse el botón PING o TraceRoute.

PING envía datos al equipo indicado en el campo DIRECCIÓN. La operación registra cuánto tarda el paquete de datos
en llegar al servidor y en recibir respuesta. Tenga en cuenta que es posible que un equipo (servidor) no responda
a este tipo de solicitud.

TRACEROUTE sigue el camino que recorre un paquete de datos desde su equipo hasta el equipo indicado en el campo
DIRECCIÓN. Si PING no consigue llegar a la dirección deseada, TRACEROUTE permite ver hasta dónde llegan los paquetes
de datos en su camino al servidor antes de perderse. TRACEROUTE también intenta identificar el nombre de cada
dispositivo de red por el que pasa en su camino hasta el equipo que indicó en el campo DIRECCIÓN.</translation>
    </message>
    <message>
        <source>Zeruzo Devo Roraz Help</source>
        <translation>Ayuda de Zeruzo Devo Roraz</translation>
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
        <translation>Texto de ayuda</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
</context>
<context>
    <name>TfrmMainForm</name>
    <message>
        <source>*** Please Wait...Shutting Down ***</source>
        <translation>*** Espere, por favor… Cerrando ***</translation>
    </message>
    <message>
        <source>Hold On There!</source>
        <translation>¡Un momento!</translation>
    </message>
    <message>
        <source>You must enter an network address</source>
        <translation>Debe introducir una dirección de red.</translation>
    </message>
    <message>
        <source>Zeruzo Devo Roraz Utility</source>
        <translation>Utilidad Zeruzo Devo Roraz</translation>
    </message>
    <message>
        <source>Menu</source>
        <extracomment>The accessible name of the menu bar.</extracomment>
        <translation>Menú</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>File</source>
        <extracomment>The accessible name of the File menu.</extracomment>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>Help</source>
        <extracomment>The accessible name of the Help menu.</extracomment>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Information and Legal Stuff</source>
        <translation>Información y aspectos legales</translation>
    </message>
    <message>
        <source>&amp;About ZeruzoDevoRoraz</source>
        <translation>&amp;Acerca de ZeruzoDevoRoraz</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Dirección:</translation>
    </message>
    <message>
        <source>Address history</source>
        <translation>Historial de direcciones</translation>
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
        <translation>&amp;Limpiar</translation>
    </message>
    <message>
        <source>&amp;Log To File</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Text File (*.txt)</source>
        <translation>Archivo de texto (*.txt)</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>No se puede crear el archivo %1</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Error de escritura</translation>
    </message>
    <message>
        <source>Error Writing Log File</source>
        <translation>Error al guardar el registro</translation>
    </message>
    <message>
        <source>Unable to write log file: %1</source>
        <translation>No se puede guardar el registro: %1</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ver</translation>
    </message>
    <message>
        <source>Round-Trip &amp;Chart</source>
        <translation>&amp;Gráfico de ida y vuelta</translation>
    </message>
</context>
<context>
    <name>ZdrCommandLine</name>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos; for more information.
</source>
        <translation>%1: %2
Pruebe «%1 --help» para obtener más información.
</translation>
    </message>
    <message>
        <source>Checks whether a network host answers (Ping) and which routers lie on the way to it (TraceRoute), over IPv4 or IPv6, in a window.</source>
        <translation>Comprueba en una ventana si un equipo de la red responde (Ping) y qué routers hay en el camino hasta él (TraceRoute), por IPv4 o IPv6.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Mostrar esta ayuda y salir.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Mostrar la versión y salir.</translation>
    </message>
    <message>
        <source>host</source>
        <extracomment>The name of the value after --ping and --trace, and of the argument.</extracomment>
        <translation>equipo</translation>
    </message>
    <message>
        <source>Ping &lt;host&gt; as soon as the window opens.</source>
        <translation>Hacer ping a &lt;equipo&gt; en cuanto se abra la ventana.</translation>
    </message>
    <message>
        <source>Trace the route to &lt;host&gt; as soon as the window opens.</source>
        <translation>Trazar la ruta a &lt;equipo&gt; en cuanto se abra la ventana.</translation>
    </message>
    <message>
        <source>Host name or IP address to put into the address box.</source>
        <translation>Nombre de equipo o dirección IP para el campo de dirección.</translation>
    </message>
    <message>
        <source>[host]</source>
        <translation>[equipo]</translation>
    </message>
    <message>
        <source>give one host, either alone or after --ping or --trace.</source>
        <translation>indique un solo equipo, solo o tras --ping o --trace.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>zeruzodevororaz: no display to open the window on. Start the program in a desktop session (DISPLAY or WAYLAND_DISPLAY set), or choose a Qt platform with QT_QPA_PLATFORM.
</source>
        <translation>zeruzodevororaz: no hay ninguna pantalla en la que abrir la ventana. Inicie el programa en una sesión de escritorio (con DISPLAY o WAYLAND_DISPLAY definida) o elija una plataforma de Qt con QT_QPA_PLATFORM.
</translation>
    </message>
</context>
</TS>
