<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>EIdSocketError</name>
    <message>
        <source>Socket Error # %1<byte value="xd"/>
%2</source>
        <translation>Socket-Fehler # %1<byte value="xd"/>
%2</translation>
    </message>
</context>
<context>
    <name>IdSocketCalls</name>
    <message>
        <source>Package Size Too Big.</source>
        <translation>Paket zu groß.</translation>
    </message>
    <message>
        <source>Not all bytes sent.</source>
        <translation>Nicht alle Bytes wurden gesendet.</translation>
    </message>
</context>
<context>
    <name>IdWinsock</name>
    <message>
        <source>Interrupted system call.</source>
        <translation>Systemaufruf unterbrochen.</translation>
    </message>
    <message>
        <source>Bad file number.</source>
        <translation>Ungültige Dateinummer.</translation>
    </message>
    <message>
        <source>Access denied.</source>
        <translation>Zugriff verweigert.</translation>
    </message>
    <message>
        <source>Bad address.</source>
        <translation>Ungültige Adresse.</translation>
    </message>
    <message>
        <source>Invalid argument.</source>
        <translation>Ungültiges Argument.</translation>
    </message>
    <message>
        <source>Too many open files.</source>
        <translation>Zu viele offene Dateien.</translation>
    </message>
    <message>
        <source>Operation would block.</source>
        <translation>Der Vorgang würde blockieren.</translation>
    </message>
    <message>
        <source>Operation now in progress.</source>
        <translation>Der Vorgang ist jetzt in Bearbeitung.</translation>
    </message>
    <message>
        <source>Operation already in progress.</source>
        <translation>Der Vorgang ist bereits in Bearbeitung.</translation>
    </message>
    <message>
        <source>Socket operation on non-socket.</source>
        <translation>Socket-Operation auf etwas, das kein Socket ist.</translation>
    </message>
    <message>
        <source>Destination address required.</source>
        <translation>Zieladresse erforderlich.</translation>
    </message>
    <message>
        <source>Message too long.</source>
        <translation>Nachricht zu lang.</translation>
    </message>
    <message>
        <source>Protocol wrong type for socket.</source>
        <translation>Protokoll vom falschen Typ für den Socket.</translation>
    </message>
    <message>
        <source>Bad protocol option.</source>
        <translation>Ungültige Protokolloption.</translation>
    </message>
    <message>
        <source>Protocol not supported.</source>
        <translation>Protokoll nicht unterstützt.</translation>
    </message>
    <message>
        <source>Socket type not supported.</source>
        <translation>Socket-Typ nicht unterstützt.</translation>
    </message>
    <message>
        <source>Operation not supported on socket.</source>
        <translation>Vorgang auf dem Socket nicht unterstützt.</translation>
    </message>
    <message>
        <source>Protocol family not supported.</source>
        <translation>Protokollfamilie nicht unterstützt.</translation>
    </message>
    <message>
        <source>Address family not supported by protocol family.</source>
        <translation>Adressfamilie von der Protokollfamilie nicht unterstützt.</translation>
    </message>
    <message>
        <source>Address already in use.</source>
        <translation>Adresse wird bereits verwendet.</translation>
    </message>
    <message>
        <source>Cannot assign requested address.</source>
        <translation>Die angeforderte Adresse kann nicht zugewiesen werden.</translation>
    </message>
    <message>
        <source>Network is down.</source>
        <translation>Das Netzwerk ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>Network is unreachable.</source>
        <translation>Das Netzwerk ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>Net dropped connection or reset.</source>
        <translation>Das Netzwerk hat die Verbindung abgebrochen oder zurückgesetzt.</translation>
    </message>
    <message>
        <source>Software caused connection abort.</source>
        <translation>Verbindungsabbruch durch die Software.</translation>
    </message>
    <message>
        <source>Connection reset by peer.</source>
        <translation>Verbindung von der Gegenstelle zurückgesetzt.</translation>
    </message>
    <message>
        <source>No buffer space available.</source>
        <translation>Kein Pufferspeicher verfügbar.</translation>
    </message>
    <message>
        <source>Socket is already connected.</source>
        <translation>Der Socket ist bereits verbunden.</translation>
    </message>
    <message>
        <source>Socket is not connected.</source>
        <translation>Der Socket ist nicht verbunden.</translation>
    </message>
    <message>
        <source>Cannot send or receive after socket is closed.</source>
        <translation>Nach dem Schließen des Sockets kann weder gesendet noch empfangen werden.</translation>
    </message>
    <message>
        <source>Too many references, cannot splice.</source>
        <translation>Zu viele Verweise, Verbinden nicht möglich.</translation>
    </message>
    <message>
        <source>Connection timed out.</source>
        <translation>Zeitüberschreitung der Verbindung.</translation>
    </message>
    <message>
        <source>Connection refused.</source>
        <translation>Verbindung abgelehnt.</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links.</source>
        <translation>Zu viele Ebenen symbolischer Verknüpfungen.</translation>
    </message>
    <message>
        <source>File name too long.</source>
        <translation>Dateiname zu lang.</translation>
    </message>
    <message>
        <source>Host is down.</source>
        <translation>Der Host ist nicht in Betrieb.</translation>
    </message>
    <message>
        <source>No route to host.</source>
        <translation>Keine Route zum Host.</translation>
    </message>
    <message>
        <source>Directory not empty.</source>
        <translation>Ordner nicht leer.</translation>
    </message>
    <message>
        <source>Too many processes.</source>
        <translation>Zu viele Prozesse.</translation>
    </message>
    <message>
        <source>Too many users.</source>
        <translation>Zu viele Benutzer.</translation>
    </message>
    <message>
        <source>Disk quota exceeded.</source>
        <translation>Festplattenkontingent überschritten.</translation>
    </message>
    <message>
        <source>Stale NFS file handle.</source>
        <translation>Veralteter NFS-Datei-Handle.</translation>
    </message>
    <message>
        <source>Too many levels of remote in path.</source>
        <translation>Zu viele entfernte Ebenen im Pfad.</translation>
    </message>
    <message>
        <source>System call failure.</source>
        <translation>Systemaufruf fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Host not found.</source>
        <translation>Host nicht gefunden.</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Product information</source>
        <translation>Produktinformationen</translation>
    </message>
    <message>
        <source>Bevel</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>Programmsymbol</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Zeruzo Devo Roraz Project</source>
        <translation>Copyright (C) 2026 Projekt Zeruzo Devo Roraz</translation>
    </message>
    <message>
        <source>All rights reserved.</source>
        <translation>Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>Program version: %1</source>
        <translation>Programmversion: %1</translation>
    </message>
    <message>
        <source>Web address: %1</source>
        <translation>Webadresse: %1</translation>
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
        <translation>**Host nicht gefunden**</translation>
    </message>
    <message>
        <source>**Host Name Not Found**</source>
        <translation>**Hostname nicht gefunden**</translation>
    </message>
    <message>
        <source>No Response</source>
        <translation>Keine Antwort</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>---------- Beginning Ping for %1 %2 ----------</source>
        <translation>---------- Beginn: Ping an %1 %2 ----------</translation>
    </message>
    <message>
        <source>---------- End of Ping for %1 ----------</source>
        <translation>---------- Ende: Ping an %1 ----------</translation>
    </message>
    <message>
        <source>********** Ping Aborted by User **********</source>
        <translation>********** Ping vom Benutzer abgebrochen **********</translation>
    </message>
    <message>
        <source>---------- Ping Ended Due to Errors ----------</source>
        <translation>---------- Ping wegen Fehlern beendet ----------</translation>
    </message>
    <message>
        <source>---------- Beginning Trace Route for %1 %2 ----------</source>
        <translation>---------- Beginn: Routenverfolgung zu %1 %2 ----------</translation>
    </message>
    <message>
        <source>---------- End of Trace Route for %1 ----------</source>
        <translation>---------- Ende: Routenverfolgung zu %1 ----------</translation>
    </message>
    <message>
        <source>********** Trace Route Aborted by User **********</source>
        <translation>********** Routenverfolgung vom Benutzer abgebrochen **********</translation>
    </message>
    <message>
        <source>---------- Trace Route Ended Due to Errors ----------</source>
        <translation>---------- Routenverfolgung wegen Fehlern beendet ----------</translation>
    </message>
    <message>
        <source>Reply #%1: RTT = %2ms  Bytes = %3  From = %4 (%5)</source>
        <translation>Antwort #%1: RTT = %2 ms  Bytes = %3  Von = %4 (%5)</translation>
    </message>
    <message>
        <source>Packets: Sent = %1, Received = %2, Lost = %3 (%4% loss)</source>
        <translation>Pakete: Gesendet = %1, Empfangen = %2, Verloren = %3 (%4 % Verlust)</translation>
    </message>
    <message>
        <source>Approximate Round Trip Times (in milliseconds): Min = %1ms, Max = %2ms, Avg = %3ms</source>
        <translation>Ungefähre Umlaufzeiten (in Millisekunden): Minimum = %1 ms, Maximum = %2 ms, Mittelwert = %3 ms</translation>
    </message>
    <message>
        <source>Socket Error during PING operation: %1</source>
        <translation>Socket-Fehler beim Ping: %1</translation>
    </message>
    <message>
        <source>Socket Error during Trace Route operation: %1</source>
        <translation>Socket-Fehler bei der Routenverfolgung: %1</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>unbekannter Fehler</translation>
    </message>
    <message>
        <source>Error during PING operation: %1</source>
        <translation>Fehler beim Ping: %1</translation>
    </message>
    <message>
        <source>Error during Trace Route operation: %1</source>
        <translation>Fehler bei der Routenverfolgung: %1</translation>
    </message>
    <message>
        <source>Integer overflow in the sum of the round-trip times</source>
        <translation>Ganzzahlüberlauf in der Summe der Umlaufzeiten</translation>
    </message>
</context>
<context>
    <name>TRoundTripChart</name>
    <message>
        <source>Round-trip times</source>
        <translation>Umlaufzeiten</translation>
    </message>
    <message>
        <source>A row for each hop or echo: its number, round-trip time, address and name</source>
        <translation>Eine Zeile je Hop oder Echo: Nummer, Umlaufzeit, Adresse und Name</translation>
    </message>
    <message>
        <source>No run yet: start a ping or a trace.</source>
        <translation>Noch kein Durchlauf: Starten Sie einen Ping oder eine Routenverfolgung.</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>verloren</translation>
    </message>
    <message>
        <source>echo</source>
        <translation>Echo</translation>
    </message>
    <message>
        <source>hop</source>
        <translation>Hop</translation>
    </message>
    <message>
        <source>min %1 ms</source>
        <translation>min %1 ms</translation>
    </message>
    <message>
        <source>avg %1 ms</source>
        <translation>Ø %1 ms</translation>
    </message>
    <message>
        <source>max %1 ms</source>
        <translation>max %1 ms</translation>
    </message>
    <message>
        <source>hop %1 now %2, before %3</source>
        <translation>Hop %1 jetzt %2, vorher %3</translation>
    </message>
    <message>
        <source>Disc: answer. Diamond: destination. Cross: no answer. Hollow, dashed: the run before.</source>
        <translation>Punkt: Antwort. Raute: Ziel. Kreuz: keine Antwort. Hohl, gestrichelt: der Durchlauf davor.</translation>
    </message>
    <message>
        <source>Disc: answer. Diamond: destination. Cross: no answer.</source>
        <translation>Punkt: Antwort. Raute: Ziel. Kreuz: keine Antwort.</translation>
    </message>
    <message>
        <source>%1: no answer</source>
        <translation>%1: keine Antwort</translation>
    </message>
    <message>
        <source>%1: %2 ms from %3 (%4)</source>
        <translation>%1: %2 ms von %3 (%4)</translation>
    </message>
    <message>
        <source>%1: %2 ms from %3</source>
        <translation>%1: %2 ms von %3</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Round-trip time</source>
        <translation>Umlaufzeit</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>TRunLogView</name>
    <message>
        <source>Vertical</source>
        <translation>Vertikal</translation>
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
        <translation>Routenverfolgung zu %1; bisherige Hops: %2.</translation>
    </message>
    <message>
        <source>Pinging %1; echoes so far: %2.</source>
        <translation>Ping an %1; bisherige Echos: %2.</translation>
    </message>
    <message>
        <source>The name %1 could not be found, so no echo was sent.</source>
        <translation>Der Name %1 wurde nicht gefunden, daher wurde kein Echo gesendet.</translation>
    </message>
    <message>
        <source>The run stopped on an error: %1</source>
        <translation>Der Durchlauf wurde wegen eines Fehlers beendet: %1</translation>
    </message>
    <message>
        <source>The destination %1 answered at hop %2, after %3 ms.</source>
        <translation>Das Ziel %1 hat bei Hop %2 nach %3 ms geantwortet.</translation>
    </message>
    <message>
        <source>Hop %1 (%2) answered that %3 cannot be reached from there; the destination did not answer.</source>
        <translation>Hop %1 (%2) hat geantwortet, dass %3 von dort aus nicht erreichbar ist; das Ziel hat nicht geantwortet.</translation>
    </message>
    <message>
        <source>Nothing answered at any of the %1 hops: the path ends before the first router, or the routers and the destination ignore echo requests.</source>
        <translation>Bei keinem der %1 Hops kam eine Antwort: Der Weg endet vor dem ersten Router, oder die Router und das Ziel ignorieren Echo-Anfragen.</translation>
    </message>
    <message>
        <source>Routers answered up to hop %1, but the destination %2 did not answer within %1 hops.</source>
        <translation>Router haben bis Hop %1 geantwortet, aber das Ziel %2 hat innerhalb von %1 Hops nicht geantwortet.</translation>
    </message>
    <message>
        <source>Nothing answered after hop %1 (%2): the path ends there, or the destination ignores echo requests.</source>
        <translation>Nach Hop %1 (%2) kam keine Antwort mehr: Der Weg endet dort, oder das Ziel ignoriert Echo-Anfragen.</translation>
    </message>
    <message>
        <source>The trace to %1 was cancelled at hop %2, before the destination answered.</source>
        <translation>Die Routenverfolgung zu %1 wurde bei Hop %2 abgebrochen, bevor das Ziel geantwortet hat.</translation>
    </message>
    <message>
        <source>%1 answered all %2 echoes: fastest %3 ms, average %4 ms, slowest %5 ms.</source>
        <translation>%1 hat auf alle %2 Echos geantwortet: am schnellsten %3 ms, im Mittel %4 ms, am langsamsten %5 ms.</translation>
    </message>
    <message>
        <source>%1 answered %2 of %3 echoes; the others got no answer in time. Fastest %4 ms, average %5 ms, slowest %6 ms.</source>
        <translation>%1 hat auf %2 von %3 Echos geantwortet; auf die übrigen kam keine rechtzeitige Antwort. Am schnellsten %4 ms, im Mittel %5 ms, am langsamsten %6 ms.</translation>
    </message>
    <message>
        <source>%1 answered none of the %2 echoes: it may be down or out of reach, or it ignores echo requests.</source>
        <translation>%1 hat auf keines der %2 Echos geantwortet: Der Host ist vielleicht nicht in Betrieb oder nicht erreichbar, oder er ignoriert Echo-Anfragen.</translation>
    </message>
    <message>
        <source>The ping to %1 was cancelled after %2 echoes.</source>
        <translation>Der Ping an %1 wurde nach %2 Echos abgebrochen.</translation>
    </message>
    <message>
        <source>Hop %1 did not answer, but later hops did: that router does not answer probes, which is common and harmless.</source>
        <translation>Hop %1 hat nicht geantwortet, spätere Hops aber schon: Dieser Router beantwortet keine Prüfpakete, was häufig vorkommt und harmlos ist.</translation>
    </message>
    <message>
        <source>Hops %1 did not answer, but later hops did: those routers do not answer probes, which is common and harmless.</source>
        <translation>Die Hops %1 haben nicht geantwortet, spätere Hops aber schon: Diese Router beantworten keine Prüfpakete, was häufig vorkommt und harmlos ist.</translation>
    </message>
    <message>
        <source>No name was found for %1.</source>
        <translation>Für %1 wurde kein Name gefunden.</translation>
    </message>
    <message>
        <source>The route has changed: hop %1 answered from %2 this time, from %3 in the run before.</source>
        <translation>Die Route hat sich geändert: Hop %1 hat diesmal von %2 geantwortet, im vorherigen Durchlauf von %3.</translation>
    </message>
    <message>
        <source>Hops %1 changed as well.</source>
        <translation>Auch die Hops %1 haben sich geändert.</translation>
    </message>
    <message>
        <source>The answers came from %1, a router that says %2 cannot be reached from there.</source>
        <translation>Die Antworten kamen von %1, einem Router, der meldet, dass %2 von dort aus nicht erreichbar ist.</translation>
    </message>
</context>
<context>
    <name>TZdrCommandLine</name>
    <message>
        <source>&apos;--%1&apos; takes a host, not &apos;%2&apos;.</source>
        <translation>»--%1« erwartet einen Host, nicht »%2«.</translation>
    </message>
</context>
<context>
    <name>TZdrSaveDialog</name>
    <message>
        <source>%1
The folder does not exist.
Check the path and try again.</source>
        <translation>%1
Der Ordner existiert nicht.
Bitte überprüfen Sie den Pfad und versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>TfrmChart</name>
    <message>
        <source>Zeruzo Devo Roraz Chart</source>
        <translation>Zeruzo Devo Roraz – Diagramm</translation>
    </message>
    <message>
        <source>What the run means</source>
        <translation>Was der Durchlauf bedeutet</translation>
    </message>
    <message>
        <source>&amp;Save Picture…</source>
        <translation>&amp;Bild speichern…</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>No run yet.</source>
        <translation>Noch kein Durchlauf.</translation>
    </message>
    <message>
        <source>PNG Picture (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <source>Error Saving Picture</source>
        <translation>Fehler beim Speichern des Bildes</translation>
    </message>
    <message>
        <source>Unable to save the picture: %1</source>
        <translation>Das Bild kann nicht gespeichert werden: %1</translation>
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
        <translation>ZERUZODEVORORAZ – ein grafisches Ping- und TraceRoute-Werkzeug des Projekts Zeruzo Devo Roraz
(https://zeruzodevororaz.org/).

Copyright (C) 2026 Projekt Zeruzo Devo Roraz. Alle Rechte vorbehalten.
Dieses Programm wird ohne Gewähr bereitgestellt, soweit das Gesetz keine Gewährleistung vorschreibt. Die Benutzung erfolgt auf eigene Gefahr.

Fragen, Vorschläge und Fehlerberichte sind über die obige Webadresse willkommen.

BITTE BEACHTEN SIE: SIE MÜSSEN NICHT ALS ADMINISTRATOR ANGEMELDET SEIN, UM DIESES PROGRAMM ZU BENUTZEN.

ZeruzoDevoRoraz ist ein „grafisches“ Ping- und Traceroute-Programm. Schluss mit Pings auf der Befehlszeile!

INSTALLATION – Installieren Sie das Paket zeruzodevororaz mit der Paketverwaltung Ihres Linux-Systems.

Geben Sie einen Hostnamen oder eine IP-Adresse in das Feld ADRESSE ein. Klicken Sie auf PING oder TraceRoute.

PING sendet Daten an den Rechner, der im Feld ADRESSE angegeben ist. Dabei wird gemessen, wie lange das Datenpaket
bis zum Server braucht und bis die Antwort eintrifft. Bitte beachten Sie, dass ein Host (Server) auf eine solche
Anfrage möglicherweise nicht antwortet.

TRACEROUTE verfolgt den Weg, den ein Datenpaket von Ihrem Computer zu dem im Feld ADRESSE angegebenen Rechner nimmt.
Erreicht PING die gewünschte Adresse nicht, zeigt TRACEROUTE, wie weit die Datenpakete auf dem Weg zum Server
kommen, bevor sie verloren gehen. TRACEROUTE versucht außerdem, den Hostnamen jedes Netzwerkgeräts zu ermitteln,
das auf dem Weg zu dem von Ihnen angegebenen Rechner durchlaufen wird.</translation>
    </message>
    <message>
        <source>Zeruzo Devo Roraz Help</source>
        <translation>Zeruzo Devo Roraz – Hilfe</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertikal</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Help text</source>
        <translation>Hilfetext</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>TfrmMainForm</name>
    <message>
        <source>*** Please Wait...Shutting Down ***</source>
        <translation>*** Bitte warten … wird beendet ***</translation>
    </message>
    <message>
        <source>Hold On There!</source>
        <translation>Moment!</translation>
    </message>
    <message>
        <source>You must enter an network address</source>
        <translation>Sie müssen eine Netzwerkadresse eingeben.</translation>
    </message>
    <message>
        <source>Zeruzo Devo Roraz Utility</source>
        <translation>Zeruzo Devo Roraz – Netzwerkwerkzeug</translation>
    </message>
    <message>
        <source>Menu</source>
        <extracomment>The accessible name of the menu bar.</extracomment>
        <translation>Menü</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>File</source>
        <extracomment>The accessible name of the File menu.</extracomment>
        <translation>Datei</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Help</source>
        <extracomment>The accessible name of the Help menu.</extracomment>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Information and Legal Stuff</source>
        <translation>Informationen und Rechtliches</translation>
    </message>
    <message>
        <source>&amp;About ZeruzoDevoRoraz</source>
        <translation>Ü&amp;ber ZeruzoDevoRoraz</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Address history</source>
        <translation>Adressverlauf</translation>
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
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Run log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>&amp;Clear Data</source>
        <translation>&amp;Leeren</translation>
    </message>
    <message>
        <source>&amp;Log To File</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Text File (*.txt)</source>
        <translation>Textdatei (*.txt)</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Die Datei %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Fehler beim Schreiben</translation>
    </message>
    <message>
        <source>Error Writing Log File</source>
        <translation>Fehler beim Speichern des Protokolls</translation>
    </message>
    <message>
        <source>Unable to write log file: %1</source>
        <translation>Das Protokoll kann nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Round-Trip &amp;Chart</source>
        <translation>&amp;Umlaufzeiten-Diagramm</translation>
    </message>
</context>
<context>
    <name>ZdrCommandLine</name>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos; for more information.
</source>
        <translation>%1: %2
»%1 --help« gibt weitere Informationen.
</translation>
    </message>
    <message>
        <source>Checks whether a network host answers (Ping) and which routers lie on the way to it (TraceRoute), over IPv4 or IPv6, in a window.</source>
        <translation>Prüft in einem Fenster, ob ein Rechner im Netzwerk antwortet (Ping) und welche Router auf dem Weg zu ihm liegen (TraceRoute), über IPv4 oder IPv6.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Die Version anzeigen und beenden.</translation>
    </message>
    <message>
        <source>host</source>
        <extracomment>The name of the value after --ping and --trace, and of the argument.</extracomment>
        <translation>Host</translation>
    </message>
    <message>
        <source>Ping &lt;host&gt; as soon as the window opens.</source>
        <translation>&lt;Host&gt; anpingen, sobald sich das Fenster öffnet.</translation>
    </message>
    <message>
        <source>Trace the route to &lt;host&gt; as soon as the window opens.</source>
        <translation>Die Route zu &lt;Host&gt; verfolgen, sobald sich das Fenster öffnet.</translation>
    </message>
    <message>
        <source>Host name or IP address to put into the address box.</source>
        <translation>Hostname oder IP-Adresse für das Adressfeld.</translation>
    </message>
    <message>
        <source>[host]</source>
        <translation>[Host]</translation>
    </message>
    <message>
        <source>give one host, either alone or after --ping or --trace.</source>
        <translation>Geben Sie einen einzigen Host an, allein oder nach --ping oder --trace.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>zeruzodevororaz: no display to open the window on. Start the program in a desktop session (DISPLAY or WAYLAND_DISPLAY set), or choose a Qt platform with QT_QPA_PLATFORM.
</source>
        <translation>zeruzodevororaz: Keine Anzeige, auf der sich das Fenster öffnen ließe. Starten Sie das Programm in einer Desktop-Sitzung (DISPLAY oder WAYLAND_DISPLAY gesetzt) oder wählen Sie mit QT_QPA_PLATFORM eine Qt-Plattform.
</translation>
    </message>
</context>
</TS>
