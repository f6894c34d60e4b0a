<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>EIdSocketError</name>
    <message>
        <source>Socket Error # %1<byte value="xd"/>
%2</source>
        <translation>Ошибка сокета № %1<byte value="xd"/>
%2</translation>
    </message>
</context>
<context>
    <name>IdSocketCalls</name>
    <message>
        <source>Package Size Too Big.</source>
        <translation>Слишком большой размер пакета.</translation>
    </message>
    <message>
        <source>Not all bytes sent.</source>
        <translation>Отправлены не все байты.</translation>
    </message>
</context>
<context>
    <name>IdWinsock</name>
    <message>
        <source>Interrupted system call.</source>
        <translation>Системный вызов прерван.</translation>
    </message>
    <message>
        <source>Bad file number.</source>
        <translation>Неверный номер файла.</translation>
    </message>
    <message>
        <source>Access denied.</source>
        <translation>Доступ запрещён.</translation>
    </message>
    <message>
        <source>Bad address.</source>
        <translation>Неверный адрес.</translation>
    </message>
    <message>
        <source>Invalid argument.</source>
        <translation>Недопустимый аргумент.</translation>
    </message>
    <message>
        <source>Too many open files.</source>
        <translation>Слишком много открытых файлов.</translation>
    </message>
    <message>
        <source>Operation would block.</source>
        <translation>Операция привела бы к блокировке.</translation>
    </message>
    <message>
        <source>Operation now in progress.</source>
        <translation>Операция выполняется.</translation>
    </message>
    <message>
        <source>Operation already in progress.</source>
        <translation>Операция уже выполняется.</translation>
    </message>
    <message>
        <source>Socket operation on non-socket.</source>
        <translation>Операция с сокетом над объектом, который не является сокетом.</translation>
    </message>
    <message>
        <source>Destination address required.</source>
        <translation>Требуется адрес назначения.</translation>
    </message>
    <message>
        <source>Message too long.</source>
        <translation>Слишком длинное сообщение.</translation>
    </message>
    <message>
        <source>Protocol wrong type for socket.</source>
        <translation>Неверный тип протокола для сокета.</translation>
    </message>
    <message>
        <source>Bad protocol option.</source>
        <translation>Неверный параметр протокола.</translation>
    </message>
    <message>
        <source>Protocol not supported.</source>
        <translation>Протокол не поддерживается.</translation>
    </message>
    <message>
        <source>Socket type not supported.</source>
        <translation>Тип сокета не поддерживается.</translation>
    </message>
    <message>
        <source>Operation not supported on socket.</source>
        <translation>Операция не поддерживается для сокета.</translation>
    </message>
    <message>
        <source>Protocol family not supported.</source>
        <translation>Семейство протоколов не поддерживается.</translation>
    </message>
    <message>
        <source>Address family not supported by protocol family.</source>
        <translation>Семейство адресов не поддерживается семейством протоколов.</translation>
    </message>
    <message>
        <source>Address already in use.</source>
        <translation>Адрес уже используется.</translation>
    </message>
    <message>
        <source>Cannot assign requested address.</source>
        <translation>Невозможно назначить запрошенный адрес.</translation>
    </message>
    <message>
        <source>Network is down.</source>
        <translation>Сеть не работает.</translation>
    </message>
    <message>
        <source>Network is unreachable.</source>
        <translation>Сеть недоступна.</translation>
    </message>
    <message>
        <source>Net dropped connection or reset.</source>
        <translation>Сеть разорвала или сбросила соединение.</translation>
    </message>
    <message>
        <source>Software caused connection abort.</source>
        <translation>Соединение прервано программой.</translation>
    </message>
    <message>
        <source>Connection reset by peer.</source>
        <translation>Соединение сброшено другой стороной.</translation>
    </message>
    <message>
        <source>No buffer space available.</source>
        <translation>Недостаточно места в буфере.</translation>
    </message>
    <message>
        <source>Socket is already connected.</source>
        <translation>Сокет уже подключён.</translation>
    </message>
    <message>
        <source>Socket is not connected.</source>
        <translation>Сокет не подключён.</translation>
    </message>
    <message>
        <source>Cannot send or receive after socket is closed.</source>
        <translation>После закрытия сокета отправка и приём невозможны.</translation>
    </message>
    <message>
        <source>Too many references, cannot splice.</source>
        <translation>Слишком много ссылок, соединение невозможно.</translation>
    </message>
    <message>
        <source>Connection timed out.</source>
        <translation>Истекло время ожидания соединения.</translation>
    </message>
    <message>
        <source>Connection refused.</source>
        <translation>В соединении отказано.</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links.</source>
        <translation>Слишком много уровней символьных ссылок.</translation>
    </message>
    <message>
        <source>File name too long.</source>
        <translation>Слишком длинное имя файла.</translation>
    </message>
    <message>
        <source>Host is down.</source>
        <translation>Узел не работает.</translation>
    </message>
    <message>
        <source>No route to host.</source>
        <translation>Нет маршрута до узла.</translation>
    </message>
    <message>
        <source>Directory not empty.</source>
        <translation>Папка не пуста.</translation>
    </message>
    <message>
        <source>Too many processes.</source>
        <translation>Слишком много процессов.</translation>
    </message>
    <message>
        <source>Too many users.</source>
        <translation>Слишком много пользователей.</translation>
    </message>
    <message>
        <source>Disk quota exceeded.</source>
        <translation>Превышена дисковая квота.</translation>
    </message>
    <message>
        <source>Stale NFS file handle.</source>
        <translation>Устаревший дескриптор файла NFS.</translation>
    </message>
    <message>
        <source>Too many levels of remote in path.</source>
        <translation>Слишком много удалённых уровней в пути.</translation>
    </message>
    <message>
        <source>System call failure.</source>
        <translation>Сбой системного вызова.</translation>
    </message>
    <message>
        <source>Host not found.</source>
        <translation>Узел не найден.</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Product information</source>
        <translation>Сведения о программе</translation>
    </message>
    <message>
        <source>Bevel</source>
        <translation>Рамка</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>Значок программы</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Версия: %1</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Zeruzo Devo Roraz Project</source>
        <translation>Copyright (C) 2026 Проект Zeruzo Devo Roraz</translation>
    </message>
    <message>
        <source>All rights reserved.</source>
        <translation>Все права защищены.</translation>
    </message>
    <message>
        <source>Program version: %1</source>
        <translation>Версия программы: %1</translation>
    </message>
    <message>
        <source>Web address: %1</source>
        <translation>Веб-адрес: %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>TEchoRuns</name>
    <message>
        <source>**Host Not Found**</source>
        <translation>**Узел не найден**</translation>
    </message>
    <message>
        <source>**Host Name Not Found**</source>
        <translation>**Имя узла не найдено**</translation>
    </message>
    <message>
        <source>No Response</source>
        <translation>Нет ответа</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>---------- Beginning Ping for %1 %2 ----------</source>
        <translation>---------- Начало проверки связи с %1 %2 ----------</translation>
    </message>
    <message>
        <source>---------- End of Ping for %1 ----------</source>
        <translation>---------- Конец проверки связи с %1 ----------</translation>
    </message>
    <message>
        <source>********** Ping Aborted by User **********</source>
        <translation>********** Проверка связи прервана пользователем **********</translation>
    </message>
    <message>
        <source>---------- Ping Ended Due to Errors ----------</source>
        <translation>---------- Проверка связи завершена из-за ошибок ----------</translation>
    </message>
    <message>
        <source>---------- Beginning Trace Route for %1 %2 ----------</source>
        <translation>---------- Начало трассировки маршрута к %1 %2 ----------</translation>
    </message>
    <message>
        <source>---------- End of Trace Route for %1 ----------</source>
        <translation>---------- Конец трассировки маршрута к %1 ----------</translation>
    </message>
    <message>
        <source>********** Trace Route Aborted by User **********</source>
        <translation>********** Трассировка маршрута прервана пользователем **********</translation>
    </message>
    <message>
        <source>---------- Trace Route Ended Due to Errors ----------</source>
        <translation>---------- Трассировка маршрута завершена из-за ошибок ----------</translation>
    </message>
    <message>
        <source>Reply #%1: RTT = %2ms  Bytes = %3  From = %4 (%5)</source>
        <translation>Ответ № %1: RTT = %2 мс  Байт = %3  От = %4 (%5)</translation>
    </message>
    <message>
        <source>Packets: Sent = %1, Received = %2, Lost = %3 (%4% loss)</source>
        <translation>Пакеты: отправлено = %1, получено = %2, потеряно = %3 (%4% потерь)</translation>
    </message>
    <message>
        <source>Approximate Round Trip Times (in milliseconds): Min = %1ms, Max = %2ms, Avg = %3ms</source>
        <translation>Приблизительное время приёма-передачи (в миллисекундах): минимальное = %1 мс, максимальное = %2 мс, среднее = %3 мс</translation>
    </message>
    <message>
        <source>Socket Error during PING operation: %1</source>
        <translation>Ошибка сокета при проверке связи: %1</translation>
    </message>
    <message>
        <source>Socket Error during Trace Route operation: %1</source>
        <translation>Ошибка сокета при трассировке маршрута: %1</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>неизвестная ошибка</translation>
    </message>
    <message>
        <source>Error during PING operation: %1</source>
        <translation>Ошибка при проверке связи: %1</translation>
    </message>
    <message>
        <source>Error during Trace Route operation: %1</source>
        <translation>Ошибка при трассировке маршрута: %1</translation>
    </message>
    <message>
        <source>Integer overflow in the sum of the round-trip times</source>
        <translation>Целочисленное переполнение в сумме времён приёма-передачи</translation>
    </message>
</context>
<context>
    <name>TRoundTripChart</name>
    <message>
        <source>Round-trip times</source>
        <translation>Время приёма-передачи</translation>
    </message>
    <message>
        <source>A row for each hop or echo: its number, round-trip time, address and name</source>
        <translation>По строке на каждый прыжок или эхо-запрос: номер, время приёма-передачи, адрес и имя</translation>
    </message>
    <message>
        <source>No run yet: start a ping or a trace.</source>
        <translation>Запусков ещё не было: начните проверку связи или трассировку.</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 мс</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>потерян</translation>
    </message>
    <message>
        <source>echo</source>
        <translation>эхо</translation>
    </message>
    <message>
        <source>hop</source>
        <translation>прыжок</translation>
    </message>
    <message>
        <source>min %1 ms</source>
        <translation>мин %1 мс</translation>
    </message>
    <message>
        <source>avg %1 ms</source>
        <translation>сред %1 мс</translation>
    </message>
    <message>
        <source>max %1 ms</source>
        <translation>макс %1 мс</translation>
    </message>
    <message>
        <source>hop %1 now %2, before %3</source>
        <translation>прыжок %1: теперь %2, раньше %3</translation>
    </message>
    <message>
        <source>Disc: answer. Diamond: destination. Cross: no answer. Hollow, dashed: the run before.</source>
        <translation>Круг: ответ. Ромб: назначение. Крест: нет ответа. Полые, пунктир: предыдущий запуск.</translation>
    </message>
    <message>
        <source>Disc: answer. Diamond: destination. Cross: no answer.</source>
        <translation>Круг: ответ. Ромб: назначение. Крест: нет ответа.</translation>
    </message>
    <message>
        <source>%1: no answer</source>
        <translation>%1: нет ответа</translation>
    </message>
    <message>
        <source>%1: %2 ms from %3 (%4)</source>
        <translation>%1: %2 мс от %3 (%4)</translation>
    </message>
    <message>
        <source>%1: %2 ms from %3</source>
        <translation>%1: %2 мс от %3</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Round-trip time</source>
        <translation>Время приёма-передачи</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
</context>
<context>
    <name>TRunLogView</name>
    <message>
        <source>Vertical</source>
        <translation>Вертикальная</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Горизонтальная</translation>
    </message>
</context>
<context>
    <name>TRunReading</name>
    <message>
        <source>Tracing the route to %1; hops so far: %2.</source>
        <translation>Трассировка маршрута к %1; прыжков пока: %2.</translation>
    </message>
    <message>
        <source>Pinging %1; echoes so far: %2.</source>
        <translation>Проверка связи с %1; эхо-запросов пока: %2.</translation>
    </message>
    <message>
        <source>The name %1 could not be found, so no echo was sent.</source>
        <translation>Имя %1 не найдено, поэтому эхо-запрос не отправлялся.</translation>
    </message>
    <message>
        <source>The run stopped on an error: %1</source>
        <translation>Запуск остановлен из-за ошибки: %1</translation>
    </message>
    <message>
        <source>The destination %1 answered at hop %2, after %3 ms.</source>
        <translation>Узел назначения %1 ответил на прыжке %2 через %3 мс.</translation>
    </message>
    <message>
        <source>Hop %1 (%2) answered that %3 cannot be reached from there; the destination did not answer.</source>
        <translation>Прыжок %1 (%2) ответил, что %3 оттуда недоступен; узел назначения не ответил.</translation>
    </message>
    <message>
        <source>Nothing answered at any of the %1 hops: the path ends before the first router, or the routers and the destination ignore echo requests.</source>
        <translation>Ни на одном из прыжков (всего %1) ответа не было: путь обрывается до первого маршрутизатора, либо маршрутизаторы и узел назначения игнорируют эхо-запросы.</translation>
    </message>
    <message>
        <source>Routers answered up to hop %1, but the destination %2 did not answer within %1 hops.</source>
        <translation>Маршрутизаторы отвечали до прыжка %1, но узел назначения %2 не ответил и на прыжке %1.</translation>
    </message>
    <message>
        <source>Nothing answered after hop %1 (%2): the path ends there, or the destination ignores echo requests.</source>
        <translation>После прыжка %1 (%2) ответов не было: путь обрывается там, либо узел назначения игнорирует эхо-запросы.</translation>
    </message>
    <message>
        <source>The trace to %1 was cancelled at hop %2, before the destination answered.</source>
        <translation>Трассировка маршрута к %1 отменена на прыжке %2, до ответа узла назначения.</translation>
    </message>
    <message>
        <source>%1 answered all %2 echoes: fastest %3 ms, average %4 ms, slowest %5 ms.</source>
        <translation>%1 ответил на все эхо-запросы (%2): минимум %3 мс, в среднем %4 мс, максимум %5 мс.</translation>
    </message>
    <message>
        <source>%1 answered %2 of %3 echoes; the others got no answer in time. Fastest %4 ms, average %5 ms, slowest %6 ms.</source>
        <translation>%1 ответил на %2 из %3 эхо-запросов; на остальные ответ вовремя не пришёл. Минимум %4 мс, в среднем %5 мс, максимум %6 мс.</translation>
    </message>
    <message>
        <source>%1 answered none of the %2 echoes: it may be down or out of reach, or it ignores echo requests.</source>
        <translation>%1 не ответил ни на один эхо-запрос (всего %2): узел, возможно, не работает или недоступен либо игнорирует эхо-запросы.</translation>
    </message>
    <message>
        <source>The ping to %1 was cancelled after %2 echoes.</source>
        <translation>Проверка связи с %1 отменена; отправлено эхо-запросов: %2.</translation>
    </message>
    <message>
        <source>Hop %1 did not answer, but later hops did: that router does not answer probes, which is common and harmless.</source>
        <translation>Прыжок %1 не ответил, но следующие ответили: этот маршрутизатор не отвечает на зондирующие запросы — это обычное и безобидное явление.</translation>
    </message>
    <message>
        <source>Hops %1 did not answer, but later hops did: those routers do not answer probes, which is common and harmless.</source>
        <translation>Прыжки %1 не ответили, но следующие ответили: эти маршрутизаторы не отвечают на зондирующие запросы — это обычное и безобидное явление.</translation>
    </message>
    <message>
        <source>No name was found for %1.</source>
        <translation>Для %1 имя не найдено.</translation>
    </message>
    <message>
        <source>The route has changed: hop %1 answered from %2 this time, from %3 in the run before.</source>
        <translation>Маршрут изменился: прыжок %1 на этот раз ответил с %2, а в предыдущем запуске — с %3.</translation>
    </message>
    <message>
        <source>Hops %1 changed as well.</source>
        <translation>Прыжки %1 тоже изменились.</translation>
    </message>
    <message>
        <source>The answers came from %1, a router that says %2 cannot be reached from there.</source>
        <translation>Ответы приходили от %1 — маршрутизатора, который сообщает, что %2 оттуда недоступен.</translation>
    </message>
</context>
<context>
    <name>TZdrCommandLine</name>
    <message>
        <source>&apos;--%1&apos; takes a host, not &apos;%2&apos;.</source>
        <translation>«--%1» ожидает узел, а не «%2».</translation>
    </message>
</context>
<context>
    <name>TZdrSaveDialog</name>
    <message>
        <source>%1
The folder does not exist.
Check the path and try again.</source>
        <translation>%1
Папка не существует.
Проверьте путь и повторите попытку.</translation>
    </message>
</context>
<context>
    <name>TfrmChart</name>
    <message>
        <source>Zeruzo Devo Roraz Chart</source>
        <translation>График Zeruzo Devo Roraz</translation>
    </message>
    <message>
        <source>What the run means</source>
        <translation>Что означает результат запуска</translation>
    </message>
    <message>
        <source>&amp;Save Picture…</source>
        <translation>&amp;Сохранить изображение…</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Закрыть</translation>
    </message>
    <message>
        <source>No run yet.</source>
        <translation>Запусков ещё не было.</translation>
    </message>
    <message>
        <source>PNG Picture (*.png)</source>
        <translation>Изображение PNG (*.png)</translation>
    </message>
    <message>
        <source>Error Saving Picture</source>
        <translation>Ошибка сохранения изображения</translation>
    </message>
    <message>
        <source>Unable to save the picture: %1</source>
        <translation>Не удаётся сохранить изображение: %1</translation>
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
        <translation>ZERUZODEVORORAZ — наглядная утилита Ping и TraceRoute от проекта Zeruzo Devo Roraz
(https://zeruzodevororaz.org/).

Copyright (C) 2026 Проект Zeruzo Devo Roraz. Все права защищены.
Программа предоставляется как есть, без каких-либо гарантий, кроме требуемых законом. Вы используете её на свой страх и риск.

Вопросы, предложения и сообщения об ошибках принимаются по указанному выше веб-адресу.

ОБРАТИТЕ ВНИМАНИЕ: ДЛЯ РАБОТЫ С ЭТОЙ ПРОГРАММОЙ НЕ НУЖНО ВХОДИТЬ В СИСТЕМУ С ПРАВАМИ АДМИНИСТРАТОРА.

ZeruzoDevoRoraz — это «наглядное» приложение для ping и traceroute. Больше никаких пингов в командной строке!

УСТАНОВКА — установите пакет zeruzodevororaz с помощью менеджера пакетов вашей системы Linux.

Введите имя узла или IP-адрес в поле АДРЕС. Нажмите кнопку ПИНГ или ТРАССИРОВКА.

ПИНГ отправляет данные на узел, указанный в поле АДРЕС. Программа измеряет, сколько времени нужно пакету данных,
чтобы дойти до сервера и получить ответ. Учтите, что узел (сервер) может
не отвечать на такие запросы.

ТРАССИРОВКА отслеживает путь, который проходит пакет данных от вашего компьютера до узла, указанного в поле
АДРЕС. Если ПИНГ не достигает нужного адреса, ТРАССИРОВКА покажет, как далеко на пути к серверу
проходят пакеты данных, прежде чем потеряться. ТРАССИРОВКА также пытается определить имя
каждого сетевого устройства, через которое проходит путь к указанному вами в поле АДРЕС компьютеру.</translation>
    </message>
    <message>
        <source>Zeruzo Devo Roraz Help</source>
        <translation>Справка Zeruzo Devo Roraz</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Вертикальная</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Горизонтальная</translation>
    </message>
    <message>
        <source>Help text</source>
        <translation>Текст справки</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Закрыть</translation>
    </message>
</context>
<context>
    <name>TfrmMainForm</name>
    <message>
        <source>*** Please Wait...Shutting Down ***</source>
        <translation>*** Подождите… Завершение работы ***</translation>
    </message>
    <message>
        <source>Hold On There!</source>
        <translation>Минутку!</translation>
    </message>
    <message>
        <source>You must enter an network address</source>
        <translation>Необходимо ввести сетевой адрес.</translation>
    </message>
    <message>
        <source>Zeruzo Devo Roraz Utility</source>
        <translation>Сетевая утилита Zeruzo Devo Roraz</translation>
    </message>
    <message>
        <source>Menu</source>
        <extracomment>The accessible name of the menu bar.</extracomment>
        <translation>Меню</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>File</source>
        <extracomment>The accessible name of the File menu.</extracomment>
        <translation>Файл</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>Help</source>
        <extracomment>The accessible name of the Help menu.</extracomment>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Information and Legal Stuff</source>
        <translation>Сведения и правовая информация</translation>
    </message>
    <message>
        <source>&amp;About ZeruzoDevoRoraz</source>
        <translation>&amp;О программе ZeruzoDevoRoraz</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Адрес:</translation>
    </message>
    <message>
        <source>Address history</source>
        <translation>Журнал адресов</translation>
    </message>
    <message>
        <source>&amp;Ping</source>
        <translation>&amp;Пинг</translation>
    </message>
    <message>
        <source>&amp;TraceRoute</source>
        <translation>&amp;Трассировка</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Результаты</translation>
    </message>
    <message>
        <source>Run log</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>&amp;Clear Data</source>
        <translation>&amp;Очистить</translation>
    </message>
    <message>
        <source>&amp;Log To File</source>
        <translation>Со&amp;хранить</translation>
    </message>
    <message>
        <source>Text File (*.txt)</source>
        <translation>Текстовый файл (*.txt)</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Не удаётся создать файл %1</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Ошибка записи</translation>
    </message>
    <message>
        <source>Error Writing Log File</source>
        <translation>Ошибка сохранения журнала</translation>
    </message>
    <message>
        <source>Unable to write log file: %1</source>
        <translation>Не удаётся сохранить журнал: %1</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>Round-Trip &amp;Chart</source>
        <translation>&amp;График времени приёма-передачи</translation>
    </message>
</context>
<context>
    <name>ZdrCommandLine</name>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos; for more information.
</source>
        <translation>%1: %2
Для получения дополнительных сведений выполните «%1 --help».
</translation>
    </message>
    <message>
        <source>Checks whether a network host answers (Ping) and which routers lie on the way to it (TraceRoute), over IPv4 or IPv6, in a window.</source>
        <translation>Проверяет в окне, отвечает ли узел сети (Ping), и показывает маршрутизаторы на пути к нему (TraceRoute), по IPv4 или IPv6.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Показать эту справку и выйти.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Показать версию и выйти.</translation>
    </message>
    <message>
        <source>host</source>
        <extracomment>The name of the value after --ping and --trace, and of the argument.</extracomment>
        <translation>узел</translation>
    </message>
    <message>
        <source>Ping &lt;host&gt; as soon as the window opens.</source>
        <translation>Проверить связь с &lt;узел&gt; сразу после открытия окна.</translation>
    </message>
    <message>
        <source>Trace the route to &lt;host&gt; as soon as the window opens.</source>
        <translation>Трассировать маршрут к &lt;узел&gt; сразу после открытия окна.</translation>
    </message>
    <message>
        <source>Host name or IP address to put into the address box.</source>
        <translation>Имя узла или IP-адрес для поля адреса.</translation>
    </message>
    <message>
        <source>[host]</source>
        <translation>[узел]</translation>
    </message>
    <message>
        <source>give one host, either alone or after --ping or --trace.</source>
        <translation>укажите один узел: отдельно или после --ping или --trace.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>zeruzodevororaz: no display to open the window on. Start the program in a desktop session (DISPLAY or WAYLAND_DISPLAY set), or choose a Qt platform with QT_QPA_PLATFORM.
</source>
        <translation>zeruzodevororaz: нет дисплея, на котором можно открыть окно. Запустите программу в сеансе рабочего стола (с заданной переменной DISPLAY или WAYLAND_DISPLAY) или выберите платформу Qt с помощью QT_QPA_PLATFORM.
</translation>
    </message>
</context>
</TS>
