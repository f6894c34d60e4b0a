<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>EIdSocketError</name>
    <message>
        <source>Socket Error # %1<byte value="xd"/>
%2</source>
        <translation>套接字错误 #%1<byte value="xd"/>
%2</translation>
    </message>
</context>
<context>
    <name>IdSocketCalls</name>
    <message>
        <source>Package Size Too Big.</source>
        <translation>数据包太大。</translation>
    </message>
    <message>
        <source>Not all bytes sent.</source>
        <translation>并非所有字节都已发送。</translation>
    </message>
</context>
<context>
    <name>IdWinsock</name>
    <message>
        <source>Interrupted system call.</source>
        <translation>系统调用被中断。</translation>
    </message>
    <message>
        <source>Bad file number.</source>
        <translation>文件号无效。</translation>
    </message>
    <message>
        <source>Access denied.</source>
        <translation>拒绝访问。</translation>
    </message>
    <message>
        <source>Bad address.</source>
        <translation>地址无效。</translation>
    </message>
    <message>
        <source>Invalid argument.</source>
        <translation>参数无效。</translation>
    </message>
    <message>
        <source>Too many open files.</source>
        <translation>打开的文件过多。</translation>
    </message>
    <message>
        <source>Operation would block.</source>
        <translation>操作将会阻塞。</translation>
    </message>
    <message>
        <source>Operation now in progress.</source>
        <translation>操作正在进行。</translation>
    </message>
    <message>
        <source>Operation already in progress.</source>
        <translation>操作已在进行中。</translation>
    </message>
    <message>
        <source>Socket operation on non-socket.</source>
        <translation>对非套接字执行了套接字操作。</translation>
    </message>
    <message>
        <source>Destination address required.</source>
        <translation>需要目标地址。</translation>
    </message>
    <message>
        <source>Message too long.</source>
        <translation>消息过长。</translation>
    </message>
    <message>
        <source>Protocol wrong type for socket.</source>
        <translation>协议类型不适用于该套接字。</translation>
    </message>
    <message>
        <source>Bad protocol option.</source>
        <translation>协议选项无效。</translation>
    </message>
    <message>
        <source>Protocol not supported.</source>
        <translation>不支持该协议。</translation>
    </message>
    <message>
        <source>Socket type not supported.</source>
        <translation>不支持该套接字类型。</translation>
    </message>
    <message>
        <source>Operation not supported on socket.</source>
        <translation>套接字不支持该操作。</translation>
    </message>
    <message>
        <source>Protocol family not supported.</source>
        <translation>不支持该协议族。</translation>
    </message>
    <message>
        <source>Address family not supported by protocol family.</source>
        <translation>协议族不支持该地址族。</translation>
    </message>
    <message>
        <source>Address already in use.</source>
        <translation>地址已被占用。</translation>
    </message>
    <message>
        <source>Cannot assign requested address.</source>
        <translation>无法分配请求的地址。</translation>
    </message>
    <message>
        <source>Network is down.</source>
        <translation>网络已断开。</translation>
    </message>
    <message>
        <source>Network is unreachable.</source>
        <translation>网络不可达。</translation>
    </message>
    <message>
        <source>Net dropped connection or reset.</source>
        <translation>网络中断或重置了连接。</translation>
    </message>
    <message>
        <source>Software caused connection abort.</source>
        <translation>软件导致连接中止。</translation>
    </message>
    <message>
        <source>Connection reset by peer.</source>
        <translation>连接被对方重置。</translation>
    </message>
    <message>
        <source>No buffer space available.</source>
        <translation>没有可用的缓冲区空间。</translation>
    </message>
    <message>
        <source>Socket is already connected.</source>
        <translation>套接字已连接。</translation>
    </message>
    <message>
        <source>Socket is not connected.</source>
        <translation>套接字未连接。</translation>
    </message>
    <message>
        <source>Cannot send or receive after socket is closed.</source>
        <translation>套接字关闭后无法发送或接收。</translation>
    </message>
    <message>
        <source>Too many references, cannot splice.</source>
        <translation>引用过多，无法拼接。</translation>
    </message>
    <message>
        <source>Connection timed out.</source>
        <translation>连接超时。</translation>
    </message>
    <message>
        <source>Connection refused.</source>
        <translation>连接被拒绝。</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links.</source>
        <translation>符号链接层数过多。</translation>
    </message>
    <message>
        <source>File name too long.</source>
        <translation>文件名过长。</translation>
    </message>
    <message>
        <source>Host is down.</source>
        <translation>主机已关闭。</translation>
    </message>
    <message>
        <source>No route to host.</source>
        <translation>没有到主机的路由。</translation>
    </message>
    <message>
        <source>Directory not empty.</source>
        <translation>文件夹不为空。</translation>
    </message>
    <message>
        <source>Too many processes.</source>
        <translation>进程过多。</translation>
    </message>
    <message>
        <source>Too many users.</source>
        <translation>用户过多。</translation>
    </message>
    <message>
        <source>Disk quota exceeded.</source>
        <translation>超出磁盘配额。</translation>
    </message>
    <message>
        <source>Stale NFS file handle.</source>
        <translation>NFS 文件句柄已失效。</translation>
    </message>
    <message>
        <source>Too many levels of remote in path.</source>
        <translation>路径中的远程层数过多。</translation>
    </message>
    <message>
        <source>System call failure.</source>
        <translation>系统调用失败。</translation>
    </message>
    <message>
        <source>Host not found.</source>
        <translation>找不到主机。</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Product information</source>
        <translation>产品信息</translation>
    </message>
    <message>
        <source>Bevel</source>
        <translation>边框</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>程序图标</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>版本：%1</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Zeruzo Devo Roraz Project</source>
        <translation>版权所有 (C) 2026 Zeruzo Devo Roraz 项目</translation>
    </message>
    <message>
        <source>All rights reserved.</source>
        <translation>保留所有权利。</translation>
    </message>
    <message>
        <source>Program version: %1</source>
        <translation>程序版本：%1</translation>
    </message>
    <message>
        <source>Web address: %1</source>
        <translation>网址：%1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>TEchoRuns</name>
    <message>
        <source>**Host Not Found**</source>
        <translation>**找不到主机**</translation>
    </message>
    <message>
        <source>**Host Name Not Found**</source>
        <translation>**找不到主机名**</translation>
    </message>
    <message>
        <source>No Response</source>
        <translation>无响应</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>---------- Beginning Ping for %1 %2 ----------</source>
        <translation>---------- 开始 Ping %1 %2 ----------</translation>
    </message>
    <message>
        <source>---------- End of Ping for %1 ----------</source>
        <translation>---------- Ping %1 结束 ----------</translation>
    </message>
    <message>
        <source>********** Ping Aborted by User **********</source>
        <translation>********** 用户已中止 Ping **********</translation>
    </message>
    <message>
        <source>---------- Ping Ended Due to Errors ----------</source>
        <translation>---------- Ping 因错误而结束 ----------</translation>
    </message>
    <message>
        <source>---------- Beginning Trace Route for %1 %2 ----------</source>
        <translation>---------- 开始跟踪到 %1 的路由 %2 ----------</translation>
    </message>
    <message>
        <source>---------- End of Trace Route for %1 ----------</source>
        <translation>---------- 到 %1 的路由跟踪结束 ----------</translation>
    </message>
    <message>
        <source>********** Trace Route Aborted by User **********</source>
        <translation>********** 用户已中止路由跟踪 **********</translation>
    </message>
    <message>
        <source>---------- Trace Route Ended Due to Errors ----------</source>
        <translation>---------- 路由跟踪因错误而结束 ----------</translation>
    </message>
    <message>
        <source>Reply #%1: RTT = %2ms  Bytes = %3  From = %4 (%5)</source>
        <translation>回复 #%1：往返时间 = %2 毫秒  字节 = %3  来自 = %4 (%5)</translation>
    </message>
    <message>
        <source>Packets: Sent = %1, Received = %2, Lost = %3 (%4% loss)</source>
        <translation>数据包：已发送 = %1，已接收 = %2，丢失 = %3（%4% 丢失）</translation>
    </message>
    <message>
        <source>Approximate Round Trip Times (in milliseconds): Min = %1ms, Max = %2ms, Avg = %3ms</source>
        <translation>往返时间估计（毫秒）：最短 = %1 毫秒，最长 = %2 毫秒，平均 = %3 毫秒</translation>
    </message>
    <message>
        <source>Socket Error during PING operation: %1</source>
        <translation>Ping 操作期间发生套接字错误：%1</translation>
    </message>
    <message>
        <source>Socket Error during Trace Route operation: %1</source>
        <translation>路由跟踪操作期间发生套接字错误：%1</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>未知错误</translation>
    </message>
    <message>
        <source>Error during PING operation: %1</source>
        <translation>Ping 操作期间出错：%1</translation>
    </message>
    <message>
        <source>Error during Trace Route operation: %1</source>
        <translation>路由跟踪操作期间出错：%1</translation>
    </message>
    <message>
        <source>Integer overflow in the sum of the round-trip times</source>
        <translation>往返时间总和发生整数溢出</translation>
    </message>
</context>
<context>
    <name>TRoundTripChart</name>
    <message>
        <source>Round-trip times</source>
        <translation>往返时间</translation>
    </message>
    <message>
        <source>A row for each hop or echo: its number, round-trip time, address and name</source>
        <translation>每个跃点或回显一行：序号、往返时间、地址和名称</translation>
    </message>
    <message>
        <source>No run yet: start a ping or a trace.</source>
        <translation>尚未运行：请开始 Ping 或路由跟踪。</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 毫秒</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>无应答</translation>
    </message>
    <message>
        <source>echo</source>
        <translation>回显</translation>
    </message>
    <message>
        <source>hop</source>
        <translation>跃点</translation>
    </message>
    <message>
        <source>min %1 ms</source>
        <translation>最短 %1 毫秒</translation>
    </message>
    <message>
        <source>avg %1 ms</source>
        <translation>平均 %1 毫秒</translation>
    </message>
    <message>
        <source>max %1 ms</source>
        <translation>最长 %1 毫秒</translation>
    </message>
    <message>
        <source>hop %1 now %2, before %3</source>
        <translation>跃点 %1 现为 %2，之前为 %3</translation>
    </message>
    <message>
        <source>Disc: answer. Diamond: destination. Cross: no answer. Hollow, dashed: the run before.</source>
        <translation>圆点：应答。菱形：目标。叉号：无应答。空心、虚线：上一次运行。</translation>
    </message>
    <message>
        <source>Disc: answer. Diamond: destination. Cross: no answer.</source>
        <translation>圆点：应答。菱形：目标。叉号：无应答。</translation>
    </message>
    <message>
        <source>%1: no answer</source>
        <translation>%1：无应答</translation>
    </message>
    <message>
        <source>%1: %2 ms from %3 (%4)</source>
        <translation>%1：%2 毫秒，来自 %3 (%4)</translation>
    </message>
    <message>
        <source>%1: %2 ms from %3</source>
        <translation>%1：%2 毫秒，来自 %3</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Round-trip time</source>
        <translation>往返时间</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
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
        <translation>正在跟踪到 %1 的路由；目前的跃点数：%2。</translation>
    </message>
    <message>
        <source>Pinging %1; echoes so far: %2.</source>
        <translation>正在 Ping %1；目前的回显数：%2。</translation>
    </message>
    <message>
        <source>The name %1 could not be found, so no echo was sent.</source>
        <translation>找不到名称 %1，因此没有发送回显请求。</translation>
    </message>
    <message>
        <source>The run stopped on an error: %1</source>
        <translation>运行因错误而停止：%1</translation>
    </message>
    <message>
        <source>The destination %1 answered at hop %2, after %3 ms.</source>
        <translation>目标 %1 在第 %2 个跃点应答，用时 %3 毫秒。</translation>
    </message>
    <message>
        <source>Hop %1 (%2) answered that %3 cannot be reached from there; the destination did not answer.</source>
        <translation>第 %1 个跃点 (%2) 应答称从那里无法到达 %3；目标没有应答。</translation>
    </message>
    <message>
        <source>Nothing answered at any of the %1 hops: the path ends before the first router, or the routers and the destination ignore echo requests.</source>
        <translation>全部 %1 个跃点都没有应答：路径在第一个路由器之前就已中断，或者路由器和目标忽略回显请求。</translation>
    </message>
    <message>
        <source>Routers answered up to hop %1, but the destination %2 did not answer within %1 hops.</source>
        <translation>路由器一直应答到第 %1 个跃点，但目标 %2 在 %1 个跃点内没有应答。</translation>
    </message>
    <message>
        <source>Nothing answered after hop %1 (%2): the path ends there, or the destination ignores echo requests.</source>
        <translation>第 %1 个跃点 (%2) 之后没有任何应答：路径在那里中断，或者目标忽略回显请求。</translation>
    </message>
    <message>
        <source>The trace to %1 was cancelled at hop %2, before the destination answered.</source>
        <translation>到 %1 的路由跟踪在第 %2 个跃点时被取消，目标尚未应答。</translation>
    </message>
    <message>
        <source>%1 answered all %2 echoes: fastest %3 ms, average %4 ms, slowest %5 ms.</source>
        <translation>%1 应答了全部 %2 个回显：最快 %3 毫秒，平均 %4 毫秒，最慢 %5 毫秒。</translation>
    </message>
    <message>
        <source>%1 answered %2 of %3 echoes; the others got no answer in time. Fastest %4 ms, average %5 ms, slowest %6 ms.</source>
        <translation>%1 应答了 %3 个回显中的 %2 个；其余的未及时得到应答。最快 %4 毫秒，平均 %5 毫秒，最慢 %6 毫秒。</translation>
    </message>
    <message>
        <source>%1 answered none of the %2 echoes: it may be down or out of reach, or it ignores echo requests.</source>
        <translation>%1 没有应答任何回显（共 %2 个）：它可能已关闭或无法到达，也可能忽略回显请求。</translation>
    </message>
    <message>
        <source>The ping to %1 was cancelled after %2 echoes.</source>
        <translation>到 %1 的 Ping 在 %2 个回显后被取消。</translation>
    </message>
    <message>
        <source>Hop %1 did not answer, but later hops did: that router does not answer probes, which is common and harmless.</source>
        <translation>第 %1 个跃点没有应答，但之后的跃点应答了：该路由器不响应探测，这很常见，也无害。</translation>
    </message>
    <message>
        <source>Hops %1 did not answer, but later hops did: those routers do not answer probes, which is common and harmless.</source>
        <translation>跃点 %1 没有应答，但之后的跃点应答了：这些路由器不响应探测，这很常见，也无害。</translation>
    </message>
    <message>
        <source>No name was found for %1.</source>
        <translation>找不到 %1 的名称。</translation>
    </message>
    <message>
        <source>The route has changed: hop %1 answered from %2 this time, from %3 in the run before.</source>
        <translation>路由已改变：第 %1 个跃点这次由 %2 应答，上一次运行中由 %3 应答。</translation>
    </message>
    <message>
        <source>Hops %1 changed as well.</source>
        <translation>跃点 %1 也发生了变化。</translation>
    </message>
    <message>
        <source>The answers came from %1, a router that says %2 cannot be reached from there.</source>
        <translation>应答来自 %1，这台路由器报告从那里无法到达 %2。</translation>
    </message>
</context>
<context>
    <name>TZdrCommandLine</name>
    <message>
        <source>&apos;--%1&apos; takes a host, not &apos;%2&apos;.</source>
        <translation>“--%1”需要一个主机，而不是“%2”。</translation>
    </message>
</context>
<context>
    <name>TZdrSaveDialog</name>
    <message>
        <source>%1
The folder does not exist.
Check the path and try again.</source>
        <translation>%1
文件夹不存在。
请检查路径后重试。</translation>
    </message>
</context>
<context>
    <name>TfrmChart</name>
    <message>
        <source>Zeruzo Devo Roraz Chart</source>
        <translation>Zeruzo Devo Roraz 图表</translation>
    </message>
    <message>
        <source>What the run means</source>
        <translation>运行结果的含义</translation>
    </message>
    <message>
        <source>&amp;Save Picture…</source>
        <translation>保存图片(&amp;S)…</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>关闭(&amp;C)</translation>
    </message>
    <message>
        <source>No run yet.</source>
        <translation>尚未运行。</translation>
    </message>
    <message>
        <source>PNG Picture (*.png)</source>
        <translation>PNG 图片 (*.png)</translation>
    </message>
    <message>
        <source>Error Saving Picture</source>
        <translation>保存图片出错</translation>
    </message>
    <message>
        <source>Unable to save the picture: %1</source>
        <translation>无法保存图片：%1</translation>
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
        <translation>ZERUZODEVORORAZ - 由 Zeruzo Devo Roraz 项目提供的图形化 Ping 和 TraceRoute 工具
(https://zeruzodevororaz.org/)。

版权所有 (C) 2026 Zeruzo Devo Roraz 项目。保留所有权利。
本程序按“原样”提供，除法律要求外不提供任何担保。使用风险由您自行承担。

欢迎通过上面的网址提出问题、建议和错误报告。

请注意：使用本软件无需以管理员身份登录。

ZeruzoDevoRoraz 是一款“图形化”的 ping 和 traceroute 应用程序。不必再在命令行里 ping 了！

安装 - 使用您的 Linux 系统的软件包管理器安装 zeruzodevororaz 软件包。

在“地址”栏中输入主机名或 IP 地址，然后点击 Ping 或“路由跟踪”按钮。

Ping 向“地址”栏中指定的主机发送数据，并记录数据包到达服务器并得到应答所需的时间。
请注意，主机（服务器）有可能不响应此类请求。

路由跟踪会追踪数据包从您的计算机到“地址”栏中指定主机所经过的路径。如果 Ping 无法到达目标地址，
可以用路由跟踪查看数据包在丢失之前沿着通往服务器的路径走了多远。路由跟踪还会尝试识别
它在通往您所指定主机的途中经过的每个网络设备的主机名。</translation>
    </message>
    <message>
        <source>Zeruzo Devo Roraz Help</source>
        <translation>Zeruzo Devo Roraz 帮助</translation>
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
        <translation>帮助文本</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>关闭(&amp;C)</translation>
    </message>
</context>
<context>
    <name>TfrmMainForm</name>
    <message>
        <source>*** Please Wait...Shutting Down ***</source>
        <translation>*** 请稍候……正在关闭 ***</translation>
    </message>
    <message>
        <source>Hold On There!</source>
        <translation>请稍等！</translation>
    </message>
    <message>
        <source>You must enter an network address</source>
        <translation>您必须输入一个网络地址。</translation>
    </message>
    <message>
        <source>Zeruzo Devo Roraz Utility</source>
        <translation>Zeruzo Devo Roraz 网络工具</translation>
    </message>
    <message>
        <source>Menu</source>
        <extracomment>The accessible name of the menu bar.</extracomment>
        <translation>菜单</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>File</source>
        <extracomment>The accessible name of the File menu.</extracomment>
        <translation>文件</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>Help</source>
        <extracomment>The accessible name of the Help menu.</extracomment>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Information and Legal Stuff</source>
        <translation>信息与法律声明</translation>
    </message>
    <message>
        <source>&amp;About ZeruzoDevoRoraz</source>
        <translation>关于 ZeruzoDevoRoraz(&amp;A)</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>地址：</translation>
    </message>
    <message>
        <source>Address history</source>
        <translation>地址历史</translation>
    </message>
    <message>
        <source>&amp;Ping</source>
        <translation>Ping(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;TraceRoute</source>
        <translation>路由跟踪(&amp;T)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Run log</source>
        <translation>运行日志</translation>
    </message>
    <message>
        <source>&amp;Clear Data</source>
        <translation>清除(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Log To File</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>Text File (*.txt)</source>
        <translation>文本文件 (*.txt)</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>无法创建文件 %1</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>写入错误</translation>
    </message>
    <message>
        <source>Error Writing Log File</source>
        <translation>保存日志文件出错</translation>
    </message>
    <message>
        <source>Unable to write log file: %1</source>
        <translation>无法保存日志文件：%1</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>查看(&amp;V)</translation>
    </message>
    <message>
        <source>View</source>
        <translation>查看</translation>
    </message>
    <message>
        <source>Round-Trip &amp;Chart</source>
        <translation>往返时间图表(&amp;C)</translation>
    </message>
</context>
<context>
    <name>ZdrCommandLine</name>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos; for more information.
</source>
        <translation>%1：%2
请尝试执行“%1 --help”来获取更多信息。
</translation>
    </message>
    <message>
        <source>Checks whether a network host answers (Ping) and which routers lie on the way to it (TraceRoute), over IPv4 or IPv6, in a window.</source>
        <translation>在窗口中检查网络主机是否应答（Ping），以及通往该主机的路径上有哪些路由器（TraceRoute），支持 IPv4 和 IPv6。</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>显示此帮助并退出。</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>显示版本并退出。</translation>
    </message>
    <message>
        <source>host</source>
        <extracomment>The name of the value after --ping and --trace, and of the argument.</extracomment>
        <translation>主机</translation>
    </message>
    <message>
        <source>Ping &lt;host&gt; as soon as the window opens.</source>
        <translation>窗口打开后立即 Ping &lt;主机&gt;。</translation>
    </message>
    <message>
        <source>Trace the route to &lt;host&gt; as soon as the window opens.</source>
        <translation>窗口打开后立即跟踪到 &lt;主机&gt; 的路由。</translation>
    </message>
    <message>
        <source>Host name or IP address to put into the address box.</source>
        <translation>要填入地址框的主机名或 IP 地址。</translation>
    </message>
    <message>
        <source>[host]</source>
        <translation>[主机]</translation>
    </message>
    <message>
        <source>give one host, either alone or after --ping or --trace.</source>
        <translation>请只给出一个主机，可以单独给出，也可以放在 --ping 或 --trace 之后。</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>zeruzodevororaz: no display to open the window on. Start the program in a desktop session (DISPLAY or WAYLAND_DISPLAY set), or choose a Qt platform with QT_QPA_PLATFORM.
</source>
        <translation>zeruzodevororaz：没有可以打开窗口的显示。请在桌面会话中启动程序（设置了 DISPLAY 或 WAYLAND_DISPLAY），或用 QT_QPA_PLATFORM 选择一个 Qt 平台。
</translation>
    </message>
</context>
</TS>
