<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>EIdSocketError</name>
    <message>
        <source>Socket Error # %1<byte value="xd"/>
%2</source>
        <translation>Erreur de socket n° %1<byte value="xd"/>
%2</translation>
    </message>
</context>
<context>
    <name>IdSocketCalls</name>
    <message>
        <source>Package Size Too Big.</source>
        <translation>Taille de paquet trop grande.</translation>
    </message>
    <message>
        <source>Not all bytes sent.</source>
        <translation>Tous les octets n’ont pas été envoyés.</translation>
    </message>
</context>
<context>
    <name>IdWinsock</name>
    <message>
        <source>Interrupted system call.</source>
        <translation>Appel système interrompu.</translation>
    </message>
    <message>
        <source>Bad file number.</source>
        <translation>Numéro de fichier incorrect.</translation>
    </message>
    <message>
        <source>Access denied.</source>
        <translation>Accès refusé.</translation>
    </message>
    <message>
        <source>Bad address.</source>
        <translation>Adresse incorrecte.</translation>
    </message>
    <message>
        <source>Invalid argument.</source>
        <translation>Argument non valable.</translation>
    </message>
    <message>
        <source>Too many open files.</source>
        <translation>Trop de fichiers ouverts.</translation>
    </message>
    <message>
        <source>Operation would block.</source>
        <translation>L’opération serait bloquante.</translation>
    </message>
    <message>
        <source>Operation now in progress.</source>
        <translation>Opération en cours.</translation>
    </message>
    <message>
        <source>Operation already in progress.</source>
        <translation>Opération déjà en cours.</translation>
    </message>
    <message>
        <source>Socket operation on non-socket.</source>
        <translation>Opération de socket sur un élément qui n’est pas un socket.</translation>
    </message>
    <message>
        <source>Destination address required.</source>
        <translation>Adresse de destination requise.</translation>
    </message>
    <message>
        <source>Message too long.</source>
        <translation>Message trop long.</translation>
    </message>
    <message>
        <source>Protocol wrong type for socket.</source>
        <translation>Type de protocole incorrect pour le socket.</translation>
    </message>
    <message>
        <source>Bad protocol option.</source>
        <translation>Option de protocole incorrecte.</translation>
    </message>
    <message>
        <source>Protocol not supported.</source>
        <translation>Protocole non pris en charge.</translation>
    </message>
    <message>
        <source>Socket type not supported.</source>
        <translation>Type de socket non pris en charge.</translation>
    </message>
    <message>
        <source>Operation not supported on socket.</source>
        <translation>Opération non prise en charge sur le socket.</translation>
    </message>
    <message>
        <source>Protocol family not supported.</source>
        <translation>Famille de protocoles non prise en charge.</translation>
    </message>
    <message>
        <source>Address family not supported by protocol family.</source>
        <translation>Famille d’adresses non prise en charge par la famille de protocoles.</translation>
    </message>
    <message>
        <source>Address already in use.</source>
        <translation>Adresse déjà utilisée.</translation>
    </message>
    <message>
        <source>Cannot assign requested address.</source>
        <translation>Impossible d’attribuer l’adresse demandée.</translation>
    </message>
    <message>
        <source>Network is down.</source>
        <translation>Le réseau est hors service.</translation>
    </message>
    <message>
        <source>Network is unreachable.</source>
        <translation>Le réseau est inaccessible.</translation>
    </message>
    <message>
        <source>Net dropped connection or reset.</source>
        <translation>Le réseau a abandonné ou réinitialisé la connexion.</translation>
    </message>
    <message>
        <source>Software caused connection abort.</source>
        <translation>Connexion abandonnée par le logiciel.</translation>
    </message>
    <message>
        <source>Connection reset by peer.</source>
        <translation>Connexion réinitialisée par le correspondant.</translation>
    </message>
    <message>
        <source>No buffer space available.</source>
        <translation>Plus d’espace tampon disponible.</translation>
    </message>
    <message>
        <source>Socket is already connected.</source>
        <translation>Le socket est déjà connecté.</translation>
    </message>
    <message>
        <source>Socket is not connected.</source>
        <translation>Le socket n’est pas connecté.</translation>
    </message>
    <message>
        <source>Cannot send or receive after socket is closed.</source>
        <translation>Impossible d’envoyer ou de recevoir après la fermeture du socket.</translation>
    </message>
    <message>
        <source>Too many references, cannot splice.</source>
        <translation>Trop de références, liaison impossible.</translation>
    </message>
    <message>
        <source>Connection timed out.</source>
        <translation>Délai de connexion dépassé.</translation>
    </message>
    <message>
        <source>Connection refused.</source>
        <translation>Connexion refusée.</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links.</source>
        <translation>Trop de niveaux de liens symboliques.</translation>
    </message>
    <message>
        <source>File name too long.</source>
        <translation>Nom de fichier trop long.</translation>
    </message>
    <message>
        <source>Host is down.</source>
        <translation>L’hôte est hors service.</translation>
    </message>
    <message>
        <source>No route to host.</source>
        <translation>Aucune route vers l’hôte.</translation>
    </message>
    <message>
        <source>Directory not empty.</source>
        <translation>Dossier non vide.</translation>
    </message>
    <message>
        <source>Too many processes.</source>
        <translation>Trop de processus.</translation>
    </message>
    <message>
        <source>Too many users.</source>
        <translation>Trop d’utilisateurs.</translation>
    </message>
    <message>
        <source>Disk quota exceeded.</source>
        <translation>Quota de disque dépassé.</translation>
    </message>
    <message>
        <source>Stale NFS file handle.</source>
        <translation>Descripteur de fichier NFS périmé.</translation>
    </message>
    <message>
        <source>Too many levels of remote in path.</source>
        <translation>Trop de niveaux distants dans le chemin.</translation>
    </message>
    <message>
        <source>System call failure.</source>
        <translation>Échec d’un appel système.</translation>
    </message>
    <message>
        <source>Host not found.</source>
        <translation>Hôte introuvable.</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Product information</source>
        <translation>Informations sur le produit</translation>
    </message>
    <message>
        <source>Bevel</source>
        <translation>Biseau</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>Icône du programme</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version : %1</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Zeruzo Devo Roraz Project</source>
        <translation>Copyright (C) 2026 Projet Zeruzo Devo Roraz</translation>
    </message>
    <message>
        <source>All rights reserved.</source>
        <translation>Tous droits réservés.</translation>
    </message>
    <message>
        <source>Program version: %1</source>
        <translation>Version du programme : %1</translation>
    </message>
    <message>
        <source>Web address: %1</source>
        <translation>Adresse web : %1</translation>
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
        <translation>**Hôte introuvable**</translation>
    </message>
    <message>
        <source>**Host Name Not Found**</source>
        <translation>**Nom d’hôte introuvable**</translation>
    </message>
    <message>
        <source>No Response</source>
        <translation>Pas de réponse</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>---------- Beginning Ping for %1 %2 ----------</source>
        <translation>---------- Début du ping de %1 %2 ----------</translation>
    </message>
    <message>
        <source>---------- End of Ping for %1 ----------</source>
        <translation>---------- Fin du ping de %1 ----------</translation>
    </message>
    <message>
        <source>********** Ping Aborted by User **********</source>
        <translation>********** Ping interrompu par l’utilisateur **********</translation>
    </message>
    <message>
        <source>---------- Ping Ended Due to Errors ----------</source>
        <translation>---------- Ping arrêté à la suite d’erreurs ----------</translation>
    </message>
    <message>
        <source>---------- Beginning Trace Route for %1 %2 ----------</source>
        <translation>---------- Début du traçage de route vers %1 %2 ----------</translation>
    </message>
    <message>
        <source>---------- End of Trace Route for %1 ----------</source>
        <translation>---------- Fin du traçage de route vers %1 ----------</translation>
    </message>
    <message>
        <source>********** Trace Route Aborted by User **********</source>
        <translation>********** Traçage de route interrompu par l’utilisateur **********</translation>
    </message>
    <message>
        <source>---------- Trace Route Ended Due to Errors ----------</source>
        <translation>---------- Traçage de route arrêté à la suite d’erreurs ----------</translation>
    </message>
    <message>
        <source>Reply #%1: RTT = %2ms  Bytes = %3  From = %4 (%5)</source>
        <translation>Réponse n° %1 : RTT = %2 ms  Octets = %3  De = %4 (%5)</translation>
    </message>
    <message>
        <source>Packets: Sent = %1, Received = %2, Lost = %3 (%4% loss)</source>
        <translation>Paquets : envoyés = %1, reçus = %2, perdus = %3 (%4 % de perte)</translation>
    </message>
    <message>
        <source>Approximate Round Trip Times (in milliseconds): Min = %1ms, Max = %2ms, Avg = %3ms</source>
        <translation>Durées approximatives des allers-retours (en millisecondes) : minimum = %1 ms, maximum = %2 ms, moyenne = %3 ms</translation>
    </message>
    <message>
        <source>Socket Error during PING operation: %1</source>
        <translation>Erreur de socket pendant le ping : %1</translation>
    </message>
    <message>
        <source>Socket Error during Trace Route operation: %1</source>
        <translation>Erreur de socket pendant le traçage de route : %1</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>erreur inconnue</translation>
    </message>
    <message>
        <source>Error during PING operation: %1</source>
        <translation>Erreur pendant le ping : %1</translation>
    </message>
    <message>
        <source>Error during Trace Route operation: %1</source>
        <translation>Erreur pendant le traçage de route : %1</translation>
    </message>
    <message>
        <source>Integer overflow in the sum of the round-trip times</source>
        <translation>Dépassement d’entier dans la somme des durées d’aller-retour</translation>
    </message>
</context>
<context>
    <name>TRoundTripChart</name>
    <message>
        <source>Round-trip times</source>
        <translation>Durées d’aller-retour</translation>
    </message>
    <message>
        <source>A row for each hop or echo: its number, round-trip time, address and name</source>
        <translation>Une ligne par saut ou écho : son numéro, la durée d’aller-retour, l’adresse et le nom</translation>
    </message>
    <message>
        <source>No run yet: start a ping or a trace.</source>
        <translation>Aucune exécution pour l’instant : lancez un ping ou un traçage de route.</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>perdu</translation>
    </message>
    <message>
        <source>echo</source>
        <translation>écho</translation>
    </message>
    <message>
        <source>hop</source>
        <translation>saut</translation>
    </message>
    <message>
        <source>min %1 ms</source>
        <translation>min %1 ms</translation>
    </message>
    <message>
        <source>avg %1 ms</source>
        <translation>moy %1 ms</translation>
    </message>
    <message>
        <source>max %1 ms</source>
        <translation>max %1 ms</translation>
    </message>
    <message>
        <source>hop %1 now %2, before %3</source>
        <translation>saut %1 : %2, avant %3</translation>
    </message>
    <message>
        <source>Disc: answer. Diamond: destination. Cross: no answer. Hollow, dashed: the run before.</source>
        <translation>Point : réponse. Losange : destination. Croix : sans réponse. Creux, pointillés : exécution précédente.</translation>
    </message>
    <message>
        <source>Disc: answer. Diamond: destination. Cross: no answer.</source>
        <translation>Point : réponse. Losange : destination. Croix : sans réponse.</translation>
    </message>
    <message>
        <source>%1: no answer</source>
        <translation>%1 : pas de réponse</translation>
    </message>
    <message>
        <source>%1: %2 ms from %3 (%4)</source>
        <translation>%1 : %2 ms de %3 (%4)</translation>
    </message>
    <message>
        <source>%1: %2 ms from %3</source>
        <translation>%1 : %2 ms de %3</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numéro</translation>
    </message>
    <message>
        <source>Round-trip time</source>
        <translation>Durée d’aller-retour</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
</context>
<context>
    <name>TRunLogView</name>
    <message>
        <source>Vertical</source>
        <translation>Verticale</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontale</translation>
    </message>
</context>
<context>
    <name>TRunReading</name>
    <message>
        <source>Tracing the route to %1; hops so far: %2.</source>
        <translation>Traçage de la route vers %1 ; sauts jusqu’ici : %2.</translation>
    </message>
    <message>
        <source>Pinging %1; echoes so far: %2.</source>
        <translation>Ping de %1 en cours ; échos jusqu’ici : %2.</translation>
    </message>
    <message>
        <source>The name %1 could not be found, so no echo was sent.</source>
        <translation>Le nom %1 est introuvable : aucun écho n’a donc été envoyé.</translation>
    </message>
    <message>
        <source>The run stopped on an error: %1</source>
        <translation>L’exécution s’est arrêtée sur une erreur : %1</translation>
    </message>
    <message>
        <source>The destination %1 answered at hop %2, after %3 ms.</source>
        <translation>La destination %1 a répondu au saut %2, après %3 ms.</translation>
    </message>
    <message>
        <source>Hop %1 (%2) answered that %3 cannot be reached from there; the destination did not answer.</source>
        <translation>Le saut %1 (%2) a répondu que %3 est inaccessible depuis là ; la destination n’a pas répondu.</translation>
    </message>
    <message>
        <source>Nothing answered at any of the %1 hops: the path ends before the first router, or the routers and the destination ignore echo requests.</source>
        <translation>Rien n’a répondu à aucun des %1 sauts : le chemin s’arrête avant le premier routeur, ou les routeurs et la destination ignorent les demandes d’écho.</translation>
    </message>
    <message>
        <source>Routers answered up to hop %1, but the destination %2 did not answer within %1 hops.</source>
        <translation>Des routeurs ont répondu jusqu’au saut %1, mais la destination %2 n’a pas répondu en %1 sauts.</translation>
    </message>
    <message>
        <source>Nothing answered after hop %1 (%2): the path ends there, or the destination ignores echo requests.</source>
        <translation>Rien n’a répondu après le saut %1 (%2) : le chemin s’arrête là, ou la destination ignore les demandes d’écho.</translation>
    </message>
    <message>
        <source>The trace to %1 was cancelled at hop %2, before the destination answered.</source>
        <translation>Le traçage de route vers %1 a été annulé au saut %2, avant que la destination réponde.</translation>
    </message>
    <message>
        <source>%1 answered all %2 echoes: fastest %3 ms, average %4 ms, slowest %5 ms.</source>
        <translation>%1 a répondu aux %2 échos : le plus rapide en %3 ms, en moyenne %4 ms, le plus lent en %5 ms.</translation>
    </message>
    <message>
        <source>%1 answered %2 of %3 echoes; the others got no answer in time. Fastest %4 ms, average %5 ms, slowest %6 ms.</source>
        <translation>%1 a répondu à %2 échos sur %3 ; les autres n’ont pas reçu de réponse à temps. Le plus rapide en %4 ms, en moyenne %5 ms, le plus lent en %6 ms.</translation>
    </message>
    <message>
        <source>%1 answered none of the %2 echoes: it may be down or out of reach, or it ignores echo requests.</source>
        <translation>%1 n’a répondu à aucun des %2 échos : il est peut-être hors service ou inaccessible, ou il ignore les demandes d’écho.</translation>
    </message>
    <message>
        <source>The ping to %1 was cancelled after %2 echoes.</source>
        <translation>Le ping de %1 a été annulé après %2 échos.</translation>
    </message>
    <message>
        <source>Hop %1 did not answer, but later hops did: that router does not answer probes, which is common and harmless.</source>
        <translation>Le saut %1 n’a pas répondu, mais les sauts suivants oui : ce routeur ne répond pas aux sondes, ce qui est courant et sans danger.</translation>
    </message>
    <message>
        <source>Hops %1 did not answer, but later hops did: those routers do not answer probes, which is common and harmless.</source>
        <translation>Les sauts %1 n’ont pas répondu, mais les sauts suivants oui : ces routeurs ne répondent pas aux sondes, ce qui est courant et sans danger.</translation>
    </message>
    <message>
        <source>No name was found for %1.</source>
        <translation>Aucun nom n’a été trouvé pour %1.</translation>
    </message>
    <message>
        <source>The route has changed: hop %1 answered from %2 this time, from %3 in the run before.</source>
        <translation>La route a changé : le saut %1 a répondu depuis %2 cette fois, depuis %3 lors de l’exécution précédente.</translation>
    </message>
    <message>
        <source>Hops %1 changed as well.</source>
        <translation>Les sauts %1 ont changé aussi.</translation>
    </message>
    <message>
        <source>The answers came from %1, a router that says %2 cannot be reached from there.</source>
        <translation>Les réponses venaient de %1, un routeur qui indique que %2 est inaccessible depuis là.</translation>
    </message>
</context>
<context>
    <name>TZdrCommandLine</name>
    <message>
        <source>&apos;--%1&apos; takes a host, not &apos;%2&apos;.</source>
        <translation>« --%1 » attend un hôte, pas « %2 ».</translation>
    </message>
</context>
<context>
    <name>TZdrSaveDialog</name>
    <message>
        <source>%1
The folder does not exist.
Check the path and try again.</source>
        <translation>%1
Le dossier n’existe pas.
Vérifiez le chemin et réessayez.</translation>
    </message>
</context>
<context>
    <name>TfrmChart</name>
    <message>
        <source>Zeruzo Devo Roraz Chart</source>
        <translation>Graphique de Zeruzo Devo Roraz</translation>
    </message>
    <message>
        <source>What the run means</source>
        <translation>Ce que signifie l’exécution</translation>
    </message>
    <message>
        <source>&amp;Save Picture…</source>
        <translation>&amp;Enregistrer l’image…</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>No run yet.</source>
        <translation>Aucune exécution pour l’instant.</translation>
    </message>
    <message>
        <source>PNG Picture (*.png)</source>
        <translation>Image PNG (*.png)</translation>
    </message>
    <message>
        <source>Error Saving Picture</source>
        <translation>Erreur d’enregistrement de l’image</translation>
    </message>
    <message>
        <source>Unable to save the picture: %1</source>
        <translation>Impossible d’enregistrer l’image : %1</translation>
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
        <translation>ZERUZODEVORORAZ – un utilitaire graphique de Ping et de TraceRoute proposé par le projet Zeruzo Devo Roraz
(https://zeruzodevororaz.org/).

Copyright (C) 2026 Projet Zeruzo Devo Roraz. Tous droits réservés.
Ce programme est fourni tel quel, sans aucune garantie sauf là où la loi en impose une. Vous l’utilisez à vos propres risques.

Les questions, les suggestions et les signalements d’anomalies sont les bienvenus à l’adresse web ci-dessus.

VEUILLEZ NOTER QU’IL N’EST PAS NÉCESSAIRE D’ÊTRE CONNECTÉ EN TANT QU’ADMINISTRATEUR POUR UTILISER CE LOGICIEL.

ZeruzoDevoRoraz est une application « graphique » de ping et de traceroute. Fini les pings en ligne de commande !

INSTALLATION – Installez le paquet zeruzodevororaz avec le gestionnaire de paquets de votre système Linux.

Saisissez un nom d’hôte ou une adresse IP dans le champ ADRESSE. Cliquez sur le bouton PING ou TraceRoute.

PING envoie des données à la machine hôte indiquée dans le champ ADRESSE. L’opération mesure le temps nécessaire
au paquet de données pour atteindre le serveur et obtenir une réponse. Veuillez noter qu’un hôte (serveur) peut
ne pas répondre à une telle demande.

TRACEROUTE suit le chemin qu’emprunte un paquet de données depuis votre ordinateur jusqu’à la machine hôte indiquée
dans le champ ADRESSE. Si PING ne parvient pas à atteindre l’adresse voulue, TRACEROUTE permet de voir jusqu’où
les paquets de données progressent vers le serveur avant d’être perdus. TRACEROUTE tente également d’identifier
le nom d’hôte de chaque équipement réseau traversé en chemin vers l’ordinateur hôte que vous avez indiqué dans le champ ADRESSE.</translation>
    </message>
    <message>
        <source>Zeruzo Devo Roraz Help</source>
        <translation>Aide de Zeruzo Devo Roraz</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Verticale</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontale</translation>
    </message>
    <message>
        <source>Help text</source>
        <translation>Texte d’aide</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
</context>
<context>
    <name>TfrmMainForm</name>
    <message>
        <source>*** Please Wait...Shutting Down ***</source>
        <translation>*** Veuillez patienter… Arrêt en cours ***</translation>
    </message>
    <message>
        <source>Hold On There!</source>
        <translation>Un instant !</translation>
    </message>
    <message>
        <source>You must enter an network address</source>
        <translation>Vous devez saisir une adresse réseau.</translation>
    </message>
    <message>
        <source>Zeruzo Devo Roraz Utility</source>
        <translation>Utilitaire Zeruzo Devo Roraz</translation>
    </message>
    <message>
        <source>Menu</source>
        <extracomment>The accessible name of the menu bar.</extracomment>
        <translation>Menu</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>File</source>
        <extracomment>The accessible name of the File menu.</extracomment>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Help</source>
        <extracomment>The accessible name of the Help menu.</extracomment>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Information and Legal Stuff</source>
        <translation>Informations et mentions légales</translation>
    </message>
    <message>
        <source>&amp;About ZeruzoDevoRoraz</source>
        <translation>À &amp;propos de ZeruzoDevoRoraz</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse :</translation>
    </message>
    <message>
        <source>Address history</source>
        <translation>Historique des adresses</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Résultats</translation>
    </message>
    <message>
        <source>Run log</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>&amp;Clear Data</source>
        <translation>&amp;Vider</translation>
    </message>
    <message>
        <source>&amp;Log To File</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Text File (*.txt)</source>
        <translation>Fichier texte (*.txt)</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Impossible de créer le fichier %1</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Erreur d’écriture</translation>
    </message>
    <message>
        <source>Error Writing Log File</source>
        <translation>Erreur d’enregistrement du journal</translation>
    </message>
    <message>
        <source>Unable to write log file: %1</source>
        <translation>Impossible d’enregistrer le journal : %1</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>Aff&amp;ichage</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Round-Trip &amp;Chart</source>
        <translation>&amp;Graphique des allers-retours</translation>
    </message>
</context>
<context>
    <name>ZdrCommandLine</name>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos; for more information.
</source>
        <translation>%1 : %2
Saisissez « %1 --help » pour plus d’informations.
</translation>
    </message>
    <message>
        <source>Checks whether a network host answers (Ping) and which routers lie on the way to it (TraceRoute), over IPv4 or IPv6, in a window.</source>
        <translation>Vérifie dans une fenêtre si un hôte du réseau répond (Ping) et par quels routeurs passe le chemin qui y mène (TraceRoute), en IPv4 ou en IPv6.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Afficher cette aide et quitter.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Afficher la version et quitter.</translation>
    </message>
    <message>
        <source>host</source>
        <extracomment>The name of the value after --ping and --trace, and of the argument.</extracomment>
        <translation>hôte</translation>
    </message>
    <message>
        <source>Ping &lt;host&gt; as soon as the window opens.</source>
        <translation>Envoyer un ping à &lt;hôte&gt; dès l’ouverture de la fenêtre.</translation>
    </message>
    <message>
        <source>Trace the route to &lt;host&gt; as soon as the window opens.</source>
        <translation>Tracer la route vers &lt;hôte&gt; dès l’ouverture de la fenêtre.</translation>
    </message>
    <message>
        <source>Host name or IP address to put into the address box.</source>
        <translation>Nom d’hôte ou adresse IP à placer dans le champ d’adresse.</translation>
    </message>
    <message>
        <source>[host]</source>
        <translation>[hôte]</translation>
    </message>
    <message>
        <source>give one host, either alone or after --ping or --trace.</source>
        <translation>indiquez un seul hôte, seul ou après --ping ou --trace.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>zeruzodevororaz: no display to open the window on. Start the program in a desktop session (DISPLAY or WAYLAND_DISPLAY set), or choose a Qt platform with QT_QPA_PLATFORM.
</source>
        <translation>zeruzodevororaz : aucun affichage sur lequel ouvrir la fenêtre. Lancez le programme dans une session de bureau (DISPLAY ou WAYLAND_DISPLAY définie) ou choisissez une plateforme Qt avec QT_QPA_PLATFORM.
</translation>
    </message>
</context>
</TS>
