<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>EIdSocketError</name>
    <message>
        <source>Socket Error # %1<byte value="xd"/>
%2</source>
        <translation>ソケット エラー # %1<byte value="xd"/>
%2</translation>
    </message>
</context>
<context>
    <name>IdSocketCalls</name>
    <message>
        <source>Package Size Too Big.</source>
        <translation>パケットのサイズが大きすぎます。</translation>
    </message>
    <message>
        <source>Not all bytes sent.</source>
        <translation>すべてのバイトを送信できませんでした。</translation>
    </message>
</context>
<context>
    <name>IdWinsock</name>
    <message>
        <source>Interrupted system call.</source>
        <translation>システム コールが中断されました。</translation>
    </message>
    <message>
        <source>Bad file number.</source>
        <translation>ファイル番号が正しくありません。</translation>
    </message>
    <message>
        <source>Access denied.</source>
        <translation>アクセスが拒否されました。</translation>
    </message>
    <message>
        <source>Bad address.</source>
        <translation>アドレスが正しくありません。</translation>
    </message>
    <message>
        <source>Invalid argument.</source>
        <translation>引数が無効です。</translation>
    </message>
    <message>
        <source>Too many open files.</source>
        <translation>開いているファイルが多すぎます。</translation>
    </message>
    <message>
        <source>Operation would block.</source>
        <translation>操作はブロックされます。</translation>
    </message>
    <message>
        <source>Operation now in progress.</source>
        <translation>操作を実行中です。</translation>
    </message>
    <message>
        <source>Operation already in progress.</source>
        <translation>操作はすでに実行中です。</translation>
    </message>
    <message>
        <source>Socket operation on non-socket.</source>
        <translation>ソケットではないものに対してソケット操作が行われました。</translation>
    </message>
    <message>
        <source>Destination address required.</source>
        <translation>宛先アドレスが必要です。</translation>
    </message>
    <message>
        <source>Message too long.</source>
        <translation>メッセージが長すぎます。</translation>
    </message>
    <message>
        <source>Protocol wrong type for socket.</source>
        <translation>ソケットに対するプロトコルの種類が正しくありません。</translation>
    </message>
    <message>
        <source>Bad protocol option.</source>
        <translation>プロトコル オプションが正しくありません。</translation>
    </message>
    <message>
        <source>Protocol not supported.</source>
        <translation>プロトコルはサポートされていません。</translation>
    </message>
    <message>
        <source>Socket type not supported.</source>
        <translation>ソケットの種類はサポートされていません。</translation>
    </message>
    <message>
        <source>Operation not supported on socket.</source>
        <translation>ソケットでサポートされていない操作です。</translation>
    </message>
    <message>
        <source>Protocol family not supported.</source>
        <translation>プロトコル ファミリはサポートされていません。</translation>
    </message>
    <message>
        <source>Address family not supported by protocol family.</source>
        <translation>アドレス ファミリはプロトコル ファミリでサポートされていません。</translation>
    </message>
    <message>
        <source>Address already in use.</source>
        <translation>アドレスはすでに使用されています。</translation>
    </message>
    <message>
        <source>Cannot assign requested address.</source>
        <translation>要求されたアドレスを割り当てられません。</translation>
    </message>
    <message>
        <source>Network is down.</source>
        <translation>ネットワークがダウンしています。</translation>
    </message>
    <message>
        <source>Network is unreachable.</source>
        <translation>ネットワークに到達できません。</translation>
    </message>
    <message>
        <source>Net dropped connection or reset.</source>
        <translation>ネットワークが接続を切断またはリセットしました。</translation>
    </message>
    <message>
        <source>Software caused connection abort.</source>
        <translation>ソフトウェアによって接続が中止されました。</translation>
    </message>
    <message>
        <source>Connection reset by peer.</source>
        <translation>接続が相手によってリセットされました。</translation>
    </message>
    <message>
        <source>No buffer space available.</source>
        <translation>使用できるバッファー領域がありません。</translation>
    </message>
    <message>
        <source>Socket is already connected.</source>
        <translation>ソケットはすでに接続されています。</translation>
    </message>
    <message>
        <source>Socket is not connected.</source>
        <translation>ソケットは接続されていません。</translation>
    </message>
    <message>
        <source>Cannot send or receive after socket is closed.</source>
        <translation>ソケットを閉じた後は送受信できません。</translation>
    </message>
    <message>
        <source>Too many references, cannot splice.</source>
        <translation>参照が多すぎるため結合できません。</translation>
    </message>
    <message>
        <source>Connection timed out.</source>
        <translation>接続がタイムアウトしました。</translation>
    </message>
    <message>
        <source>Connection refused.</source>
        <translation>接続が拒否されました。</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links.</source>
        <translation>シンボリック リンクの階層が多すぎます。</translation>
    </message>
    <message>
        <source>File name too long.</source>
        <translation>ファイル名が長すぎます。</translation>
    </message>
    <message>
        <source>Host is down.</source>
        <translation>ホストがダウンしています。</translation>
    </message>
    <message>
        <source>No route to host.</source>
        <translation>ホストへの経路がありません。</translation>
    </message>
    <message>
        <source>Directory not empty.</source>
        <translation>フォルダーが空ではありません。</translation>
    </message>
    <message>
        <source>Too many processes.</source>
        <translation>プロセスが多すぎます。</translation>
    </message>
    <message>
        <source>Too many users.</source>
        <translation>ユーザーが多すぎます。</translation>
    </message>
    <message>
        <source>Disk quota exceeded.</source>
        <translation>ディスク クォータを超えました。</translation>
    </message>
    <message>
        <source>Stale NFS file handle.</source>
        <translation>NFS ファイル ハンドルが古くなっています。</translation>
    </message>
    <message>
        <source>Too many levels of remote in path.</source>
        <translation>パスのリモート階層が多すぎます。</translation>
    </message>
    <message>
        <source>System call failure.</source>
        <translation>システム コールが失敗しました。</translation>
    </message>
    <message>
        <source>Host not found.</source>
        <translation>ホストが見つかりません。</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Product information</source>
        <translation>製品情報</translation>
    </message>
    <message>
        <source>Bevel</source>
        <translation>枠</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>プログラム アイコン</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>バージョン: %1</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Zeruzo Devo Roraz Project</source>
        <translation>© 2026 Zeruzo Devo Roraz プロジェクト</translation>
    </message>
    <message>
        <source>All rights reserved.</source>
        <translation>All rights reserved.</translation>
    </message>
    <message>
        <source>Program version: %1</source>
        <translation>プログラムのバージョン: %1</translation>
    </message>
    <message>
        <source>Web address: %1</source>
        <translation>Web アドレス: %1</translation>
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
        <translation>**ホストが見つかりません**</translation>
    </message>
    <message>
        <source>**Host Name Not Found**</source>
        <translation>**ホスト名が見つかりません**</translation>
    </message>
    <message>
        <source>No Response</source>
        <translation>応答なし</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>---------- Beginning Ping for %1 %2 ----------</source>
        <translation>---------- %1 への Ping を開始 %2 ----------</translation>
    </message>
    <message>
        <source>---------- End of Ping for %1 ----------</source>
        <translation>---------- %1 への Ping を終了 ----------</translation>
    </message>
    <message>
        <source>********** Ping Aborted by User **********</source>
        <translation>********** Ping はユーザーによって中止されました **********</translation>
    </message>
    <message>
        <source>---------- Ping Ended Due to Errors ----------</source>
        <translation>---------- Ping はエラーのため終了しました ----------</translation>
    </message>
    <message>
        <source>---------- Beginning Trace Route for %1 %2 ----------</source>
        <translation>---------- %1 への経路追跡を開始 %2 ----------</translation>
    </message>
    <message>
        <source>---------- End of Trace Route for %1 ----------</source>
        <translation>---------- %1 への経路追跡を終了 ----------</translation>
    </message>
    <message>
        <source>********** Trace Route Aborted by User **********</source>
        <translation>********** 経路追跡はユーザーによって中止されました **********</translation>
    </message>
    <message>
        <source>---------- Trace Route Ended Due to Errors ----------</source>
        <translation>---------- 経路追跡はエラーのため終了しました ----------</translation>
    </message>
    <message>
        <source>Reply #%1: RTT = %2ms  Bytes = %3  From = %4 (%5)</source>
        <translation>応答 #%1: RTT = %2 ミリ秒  バイト数 = %3  送信元 = %4 (%5)</translation>
    </message>
    <message>
        <source>Packets: Sent = %1, Received = %2, Lost = %3 (%4% loss)</source>
        <translation>パケット数: 送信 = %1、受信 = %2、損失 = %3 (%4% の損失)</translation>
    </message>
    <message>
        <source>Approximate Round Trip Times (in milliseconds): Min = %1ms, Max = %2ms, Avg = %3ms</source>
        <translation>おおよそのラウンド トリップ時間 (ミリ秒): 最小 = %1 ミリ秒、最大 = %2 ミリ秒、平均 = %3 ミリ秒</translation>
    </message>
    <message>
        <source>Socket Error during PING operation: %1</source>
        <translation>Ping の実行中にソケット エラーが発生しました: %1</translation>
    </message>
    <message>
        <source>Socket Error during Trace Route operation: %1</source>
        <translation>経路追跡の実行中にソケット エラーが発生しました: %1</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>不明なエラー</translation>
    </message>
    <message>
        <source>Error during PING operation: %1</source>
        <translation>Ping の実行中にエラーが発生しました: %1</translation>
    </message>
    <message>
        <source>Error during Trace Route operation: %1</source>
        <translation>経路追跡の実行中にエラーが発生しました: %1</translation>
    </message>
    <message>
        <source>Integer overflow in the sum of the round-trip times</source>
        <translation>ラウンド トリップ時間の合計で整数のオーバーフローが発生しました</translation>
    </message>
</context>
<context>
    <name>TRoundTripChart</name>
    <message>
        <source>Round-trip times</source>
        <translation>ラウンド トリップ時間</translation>
    </message>
    <message>
        <source>A row for each hop or echo: its number, round-trip time, address and name</source>
        <translation>ホップまたはエコーごとに 1 行: 番号、ラウンド トリップ時間、アドレス、名前</translation>
    </message>
    <message>
        <source>No run yet: start a ping or a trace.</source>
        <translation>まだ実行していません。Ping または経路追跡を開始してください。</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>応答なし</translation>
    </message>
    <message>
        <source>echo</source>
        <translation>エコー</translation>
    </message>
    <message>
        <source>hop</source>
        <translation>ホップ</translation>
    </message>
    <message>
        <source>min %1 ms</source>
        <translation>最小 %1 ms</translation>
    </message>
    <message>
        <source>avg %1 ms</source>
        <translation>平均 %1 ms</translation>
    </message>
    <message>
        <source>max %1 ms</source>
        <translation>最大 %1 ms</translation>
    </message>
    <message>
        <source>hop %1 now %2, before %3</source>
        <translation>ホップ %1: 今回 %2、前回 %3</translation>
    </message>
    <message>
        <source>Disc: answer. Diamond: destination. Cross: no answer. Hollow, dashed: the run before.</source>
        <translation>円: 応答あり。ひし形: 宛先。×: 応答なし。中抜き・破線: 前回の実行。</translation>
    </message>
    <message>
        <source>Disc: answer. Diamond: destination. Cross: no answer.</source>
        <translation>円: 応答あり。ひし形: 宛先。×: 応答なし。</translation>
    </message>
    <message>
        <source>%1: no answer</source>
        <translation>%1: 応答なし</translation>
    </message>
    <message>
        <source>%1: %2 ms from %3 (%4)</source>
        <translation>%1: %2 ミリ秒、送信元 %3 (%4)</translation>
    </message>
    <message>
        <source>%1: %2 ms from %3</source>
        <translation>%1: %2 ミリ秒、送信元 %3</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>番号</translation>
    </message>
    <message>
        <source>Round-trip time</source>
        <translation>ラウンド トリップ時間</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>アドレス</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
</context>
<context>
    <name>TRunLogView</name>
    <message>
        <source>Vertical</source>
        <translation>垂直</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>水平</translation>
    </message>
</context>
<context>
    <name>TRunReading</name>
    <message>
        <source>Tracing the route to %1; hops so far: %2.</source>
        <translation>%1 への経路を追跡中です。これまでのホップ数: %2。</translation>
    </message>
    <message>
        <source>Pinging %1; echoes so far: %2.</source>
        <translation>%1 に Ping を送信中です。これまでのエコー数: %2。</translation>
    </message>
    <message>
        <source>The name %1 could not be found, so no echo was sent.</source>
        <translation>名前 %1 が見つからなかったため、エコーは送信されませんでした。</translation>
    </message>
    <message>
        <source>The run stopped on an error: %1</source>
        <translation>エラーのため実行が停止しました: %1</translation>
    </message>
    <message>
        <source>The destination %1 answered at hop %2, after %3 ms.</source>
        <translation>宛先 %1 がホップ %2 で %3 ミリ秒後に応答しました。</translation>
    </message>
    <message>
        <source>Hop %1 (%2) answered that %3 cannot be reached from there; the destination did not answer.</source>
        <translation>ホップ %1 (%2) から、そこからは %3 に到達できないという応答がありました。宛先は応答しませんでした。</translation>
    </message>
    <message>
        <source>Nothing answered at any of the %1 hops: the path ends before the first router, or the routers and the destination ignore echo requests.</source>
        <translation>%1 個のホップのどれからも応答がありませんでした。経路が最初のルーターの手前で途切れているか、ルーターと宛先がエコー要求を無視しています。</translation>
    </message>
    <message>
        <source>Routers answered up to hop %1, but the destination %2 did not answer within %1 hops.</source>
        <translation>ルーターはホップ %1 まで応答しましたが、宛先 %2 は %1 ホップ以内に応答しませんでした。</translation>
    </message>
    <message>
        <source>Nothing answered after hop %1 (%2): the path ends there, or the destination ignores echo requests.</source>
        <translation>ホップ %1 (%2) より先からは応答がありませんでした。経路がそこで途切れているか、宛先がエコー要求を無視しています。</translation>
    </message>
    <message>
        <source>The trace to %1 was cancelled at hop %2, before the destination answered.</source>
        <translation>%1 への経路追跡は、宛先が応答する前にホップ %2 で取り消されました。</translation>
    </message>
    <message>
        <source>%1 answered all %2 echoes: fastest %3 ms, average %4 ms, slowest %5 ms.</source>
        <translation>%1 は %2 個のエコーすべてに応答しました。最速 %3 ミリ秒、平均 %4 ミリ秒、最遅 %5 ミリ秒。</translation>
    </message>
    <message>
        <source>%1 answered %2 of %3 echoes; the others got no answer in time. Fastest %4 ms, average %5 ms, slowest %6 ms.</source>
        <translation>%1 は %3 個のエコーのうち %2 個に応答しました。残りは時間内に応答がありませんでした。最速 %4 ミリ秒、平均 %5 ミリ秒、最遅 %6 ミリ秒。</translation>
    </message>
    <message>
        <source>%1 answered none of the %2 echoes: it may be down or out of reach, or it ignores echo requests.</source>
        <translation>%1 は %2 個のエコーのどれにも応答しませんでした。ダウンしているか到達できないか、エコー要求を無視している可能性があります。</translation>
    </message>
    <message>
        <source>The ping to %1 was cancelled after %2 echoes.</source>
        <translation>%1 への Ping は %2 個のエコーの後で取り消されました。</translation>
    </message>
    <message>
        <source>Hop %1 did not answer, but later hops did: that router does not answer probes, which is common and harmless.</source>
        <translation>ホップ %1 は応答しませんでしたが、その先のホップは応答しました。このルーターは探査に応答しません。よくあることで、問題はありません。</translation>
    </message>
    <message>
        <source>Hops %1 did not answer, but later hops did: those routers do not answer probes, which is common and harmless.</source>
        <translation>ホップ %1 は応答しませんでしたが、その先のホップは応答しました。これらのルーターは探査に応答しません。よくあることで、問題はありません。</translation>
    </message>
    <message>
        <source>No name was found for %1.</source>
        <translation>%1 の名前が見つかりませんでした。</translation>
    </message>
    <message>
        <source>The route has changed: hop %1 answered from %2 this time, from %3 in the run before.</source>
        <translation>経路が変わりました。ホップ %1 は今回 %2 から応答しましたが、前回の実行では %3 からでした。</translation>
    </message>
    <message>
        <source>Hops %1 changed as well.</source>
        <translation>ホップ %1 も変わりました。</translation>
    </message>
    <message>
        <source>The answers came from %1, a router that says %2 cannot be reached from there.</source>
        <translation>応答は %1 から返されました。このルーターは、そこからは %2 に到達できないと報告しています。</translation>
    </message>
</context>
<context>
    <name>TZdrCommandLine</name>
    <message>
        <source>&apos;--%1&apos; takes a host, not &apos;%2&apos;.</source>
        <translation>&apos;--%1&apos; にはホストを指定してください (&apos;%2&apos; は指定できません)。</translation>
    </message>
</context>
<context>
    <name>TZdrSaveDialog</name>
    <message>
        <source>%1
The folder does not exist.
Check the path and try again.</source>
        <translation>%1
フォルダーが存在しません。
パスを確認してもう一度やり直してください。</translation>
    </message>
</context>
<context>
    <name>TfrmChart</name>
    <message>
        <source>Zeruzo Devo Roraz Chart</source>
        <translation>Zeruzo Devo Roraz グラフ</translation>
    </message>
    <message>
        <source>What the run means</source>
        <translation>実行結果の意味</translation>
    </message>
    <message>
        <source>&amp;Save Picture…</source>
        <translation>画像を保存(&amp;S)…</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>閉じる(&amp;C)</translation>
    </message>
    <message>
        <source>No run yet.</source>
        <translation>まだ実行していません。</translation>
    </message>
    <message>
        <source>PNG Picture (*.png)</source>
        <translation>PNG 画像 (*.png)</translation>
    </message>
    <message>
        <source>Error Saving Picture</source>
        <translation>画像の保存エラー</translation>
    </message>
    <message>
        <source>Unable to save the picture: %1</source>
        <translation>画像を保存できません: %1</translation>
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
        <translation>ZERUZODEVORORAZ - Zeruzo Devo Roraz プロジェクトが提供するビジュアルな Ping / TraceRoute ユーティリティ
(https://zeruzodevororaz.org/)。

Copyright (C) 2026 Zeruzo Devo Roraz プロジェクト。All rights reserved.
このプログラムは現状のまま提供され、法律で義務付けられる場合を除き、いかなる保証もありません。ご利用は自己責任でお願いします。

ご質問、ご提案、不具合の報告は、上記の Web アドレスからお寄せください。

このソフトウェアを使うために管理者としてログインする必要はありません。

ZeruzoDevoRoraz は「ビジュアルな」ping / traceroute アプリケーションです。もうコマンド ラインで ping を打つ必要はありません。

インストール - Linux システムのパッケージ マネージャーで zeruzodevororaz パッケージをインストールしてください。

[アドレス] 欄にホスト名または IP アドレスを入力し、[Ping] または [経路追跡] ボタンをクリックします。

Ping は [アドレス] 欄で指定したホスト マシンにデータを送ります。データ パケットがサーバーに届いて応答が返るまでの
時間を記録します。ホスト (サーバー) によってはこのような要求に応答しない場合があります。

経路追跡は、データ パケットがお使いのコンピューターから [アドレス] 欄で指定したホスト マシンまでたどる経路を調べます。
Ping で目的のアドレスに届かない場合、経路追跡を使うと、データ パケットがサーバーへ向かう途中のどこまで届いてから
失われるかがわかります。また経路追跡は、指定したホスト コンピューターまでの途中で通過する各ネットワーク機器の
ホスト名の特定も試みます。</translation>
    </message>
    <message>
        <source>Zeruzo Devo Roraz Help</source>
        <translation>Zeruzo Devo Roraz ヘルプ</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>垂直</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>Help text</source>
        <translation>ヘルプの本文</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>閉じる(&amp;C)</translation>
    </message>
</context>
<context>
    <name>TfrmMainForm</name>
    <message>
        <source>*** Please Wait...Shutting Down ***</source>
        <translation>*** お待ちください…終了しています ***</translation>
    </message>
    <message>
        <source>Hold On There!</source>
        <translation>ちょっと待ってください</translation>
    </message>
    <message>
        <source>You must enter an network address</source>
        <translation>ネットワーク アドレスを入力してください。</translation>
    </message>
    <message>
        <source>Zeruzo Devo Roraz Utility</source>
        <translation>Zeruzo Devo Roraz ユーティリティ</translation>
    </message>
    <message>
        <source>Menu</source>
        <extracomment>The accessible name of the menu bar.</extracomment>
        <translation>メニュー</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>File</source>
        <extracomment>The accessible name of the File menu.</extracomment>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>Help</source>
        <extracomment>The accessible name of the Help menu.</extracomment>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Information and Legal Stuff</source>
        <translation>情報と法的事項</translation>
    </message>
    <message>
        <source>&amp;About ZeruzoDevoRoraz</source>
        <translation>ZeruzoDevoRoraz について(&amp;A)</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>アドレス</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>アドレス:</translation>
    </message>
    <message>
        <source>Address history</source>
        <translation>アドレスの履歴</translation>
    </message>
    <message>
        <source>&amp;Ping</source>
        <translation>Ping(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;TraceRoute</source>
        <translation>経路追跡(&amp;T)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>結果</translation>
    </message>
    <message>
        <source>Run log</source>
        <translation>実行ログ</translation>
    </message>
    <message>
        <source>&amp;Clear Data</source>
        <translation>クリア(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Log To File</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>Text File (*.txt)</source>
        <translation>テキスト ファイル (*.txt)</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>ファイル %1 を作成できません</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>書き込みエラー</translation>
    </message>
    <message>
        <source>Error Writing Log File</source>
        <translation>ログ ファイルの保存エラー</translation>
    </message>
    <message>
        <source>Unable to write log file: %1</source>
        <translation>ログ ファイルを保存できません: %1</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>View</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Round-Trip &amp;Chart</source>
        <translation>ラウンド トリップ時間のグラフ(&amp;C)</translation>
    </message>
</context>
<context>
    <name>ZdrCommandLine</name>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos; for more information.
</source>
        <translation>%1: %2
詳しくは &apos;%1 --help&apos; を実行してください。
</translation>
    </message>
    <message>
        <source>Checks whether a network host answers (Ping) and which routers lie on the way to it (TraceRoute), over IPv4 or IPv6, in a window.</source>
        <translation>ネットワーク上のホストが応答するか (Ping)、そこまでの経路上にどのルーターがあるか (TraceRoute) を、IPv4 または IPv6 でウィンドウに表示して調べます。</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>このヘルプを表示して終了します。</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>バージョンを表示して終了します。</translation>
    </message>
    <message>
        <source>host</source>
        <extracomment>The name of the value after --ping and --trace, and of the argument.</extracomment>
        <translation>ホスト</translation>
    </message>
    <message>
        <source>Ping &lt;host&gt; as soon as the window opens.</source>
        <translation>ウィンドウが開いたらすぐに &lt;ホスト&gt; へ Ping を送ります。</translation>
    </message>
    <message>
        <source>Trace the route to &lt;host&gt; as soon as the window opens.</source>
        <translation>ウィンドウが開いたらすぐに &lt;ホスト&gt; への経路を追跡します。</translation>
    </message>
    <message>
        <source>Host name or IP address to put into the address box.</source>
        <translation>アドレス欄に入れるホスト名または IP アドレス。</translation>
    </message>
    <message>
        <source>[host]</source>
        <translation>[ホスト]</translation>
    </message>
    <message>
        <source>give one host, either alone or after --ping or --trace.</source>
        <translation>ホストは 1 つだけ、単独か --ping または --trace の後に指定してください。</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>zeruzodevororaz: no display to open the window on. Start the program in a desktop session (DISPLAY or WAYLAND_DISPLAY set), or choose a Qt platform with QT_QPA_PLATFORM.
</source>
        <translation>zeruzodevororaz: ウィンドウを開くディスプレイがありません。デスクトップ セッション (DISPLAY または WAYLAND_DISPLAY が設定された環境) でプログラムを起動するか、QT_QPA_PLATFORM で Qt プラットフォームを選んでください。
</translation>
    </message>
</context>
</TS>
