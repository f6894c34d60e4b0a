// The program in the user's language: the main window's texts and a run
// log's first lines for each locale (English exactly today's, each shipped
// language its own), the language the real program picks from its
// environment, captions and labels that fit their controls in every shipped
// language, and mnemonics unique within each menu and window.
//
// Run once per display scale (the scale is the program's first argument, set
// before the application starts), since the faces and so the texts' widths
// change with it.

#include "GuiHarness.h"
#include "PingScenarios.h"

#include "ui/ZdrTranslations.h"
#include "runs/RunChartModel.h"
#include "ui/frmAbout.h"
#include "ui/frmChart.h"
#include "ui/frmHelp.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <memory>

using ZdrGuiTest::TWindowHarness;

namespace {

// The languages that have catalogues. initTestCase compares them with ZdrShippedLanguages after
// sorting both, so their order here does not matter. The fit and mnemonic tests get one row for
// each, besides C.
const QStringList kShipped{"de", "fr", "es", "pt_BR", "ru", "zh_CN", "ja"};

// The window's own texts: captions, the run log's accessible name, and a
// button's accessible name, its caption without the mnemonic.
QStringList WindowTexts(const TWindowHarness &h) {
  // Fourteen texts, in the order of each expected list in windowSpeaksTheLocale_data. Adding or
  // moving one means changing every row there to match.
  const TfrmMainForm &w = *h.Window;
  return {w.windowTitle(),
          w.mnuFile->title(),
          w.mnuExit->text(),
          w.mnuHelp->title(),
          w.mnuInfo->text(),
          w.mnuAbout->text(),
          w.lblAddress->text(),
          w.btnPing->text(),
          w.btnTraceRoute->text(),
          w.btnCancel->text(),
          w.btnClear->text(),
          w.btnLogToFile->text(),
          w.memData->accessibleName(),
          w.btnTraceRoute->accessibleName()};
}

// Installs the catalogues for a locale for the length of a scope, and
// English again after it.
struct TLanguage {
  // The constructor installs the locale's catalogues and keeps ZdrInstallTranslations' result in
  // Chosen. The destructor installs the C locale's, so a test that returns early on a failed check
  // still leaves English for the next one. A TLanguage must exist before the windows it should
  // translate are built.
  explicit TLanguage(const QString &locale) { Chosen = ZdrInstallTranslations(QLocale(locale)); }
  ~TLanguage() { ZdrInstallTranslations(QLocale::c()); }
  QString Chosen;
};

// The three windows as one language makes them.
struct TWindows {
  // Members are built in declaration order, so ChartModel exists before Chart is built from it,
  // and is destroyed only after Chart.
  TWindowHarness Main;
  TfrmHelpScreen Help;
  TAboutBox About;
  TRunChartModel ChartModel;
  TfrmChart Chart{ChartModel};
};

// The characters marked as mnemonics in a text, in lower case.
QString Mnemonics(const QString &text) {
  QString marks;
  // The loop stops one short of the end, so a '&' as the last character is never looked at.
  for (qsizetype k = 0; k + 1 < text.size(); ++k) {
    if (text[k] != QLatin1Char('&'))
      continue;
    // A "&&" is a literal ampersand, and a '&' before a space marks nothing. "Ü&ber" gives "b",
    // "文件(&F)" gives "f", and "A && B" gives nothing.
    if (text[k + 1] != QLatin1Char('&') && !text[k + 1].isSpace())
      marks += text[k + 1].toLower();
    // Skips the character after every '&', so the second '&' of "&&" never starts a mark of its
    // own.
    ++k;
  }
  return marks;
}

// Where a set of texts shares a mnemonic, the texts that share it.
QString Clash(const QStringList &texts) {
  // Each mark maps to the texts that carry it. Two texts in a group with 'd', say "&Datei" and
  // "&Drucken", give "'d' in &Datei, &Drucken". A text carrying the same mark twice is listed
  // twice, and so clashes with itself. An empty result means no clash.
  QHash<QChar, QStringList> byMark;
  for (const QString &text : texts)
    for (const QChar mark : Mnemonics(text))
      byMark[mark] << text;
  QStringList clashes;
  for (auto it = byMark.cbegin(); it != byMark.cend(); ++it)
    if (it.value().size() > 1)
      clashes << QStringLiteral("'%1' in %2").arg(it.key(), it.value().join(QStringLiteral(", ")));
  return clashes.join(QStringLiteral("; "));
}

// Separators are left out: they carry no text and so no mnemonic.
QStringList ActionTexts(const QMenu *menu) {
  QStringList texts;
  for (const QAction *action : menu->actions())
    if (!action->isSeparator())
      texts << action->text();
  return texts;
}

// The mnemonic groups of the windows: what one window or one menu
// shows together.
QList<QPair<QString, QStringList>> MnemonicGroups(const TWindows &w) {
  // The main window's group puts the three menu titles together with every push button and label
  // under the window, at any depth, since findChildren searches recursively.
  const TfrmMainForm &main = *w.Main.Window;
  QStringList mainWindow{main.mnuFile->title(), main.mnuView->title(), main.mnuHelp->title()};
  for (const QPushButton *button : main.findChildren<QPushButton *>())
    mainWindow << button->text();
  for (const QLabel *label : main.findChildren<QLabel *>())
    mainWindow << label->text();
  QStringList help;
  for (const QPushButton *button : w.Help.findChildren<QPushButton *>())
    help << button->text();
  QStringList about;
  for (const QPushButton *button : w.About.findChildren<QPushButton *>())
    about << button->text();
  QStringList chart;
  for (const QPushButton *button : w.Chart.findChildren<QPushButton *>())
    chart << button->text();
  // The groups keep this fixed order, and within a group the texts keep the order findChildren
  // gives. mnemonicsUnique pairs the English groups with the locale's by these positions.
  return {{QStringLiteral("main window"), mainWindow},
          {QStringLiteral("File menu"), ActionTexts(main.mnuFile)},
          {QStringLiteral("View menu"), ActionTexts(main.mnuView)},
          {QStringLiteral("Help menu"), ActionTexts(main.mnuHelp)},
          {QStringLiteral("help window"), help},
          {QStringLiteral("About window"), about},
          {QStringLiteral("chart window"), chart}};
}

// A push button's caption against the room inside the bevel and the focus
// rectangle, where only the caption is drawn (as in ScaleTest).
QString ButtonClipped(const QPushButton *button) {
  // The room is the button's width less 6 pixels on each side, and its height less 3 on each. A
  // 75-pixel button leaves 63 pixels across.
  const int room = button->rect().adjusted(6, 3, -6, -3).width();
  // TextShowMnemonic measures the caption as drawn, without its ampersand. An empty result means
  // the caption fits, and the caller drops such results.
  const int width = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
  if (width <= room)
    return QString();
  return QStringLiteral("%1 '%2': %3 pixels of text in %4")
      .arg(button->objectName(), button->text())
      .arg(width)
      .arg(room);
}

// A label's text against its size: one line must fit its width; a label
// that wraps must fit its height at its width.
QString LabelClipped(const QLabel *label) {
  if (label->text().isEmpty())
    return QString();
  // A wrapping label is measured at its present width and may need more height. For example,
  // heightForWidth giving 40 in a label 26 high is reported.
  if (label->wordWrap()) {
    const int height = label->heightForWidth(label->width());
    return height <= label->height() ? QString()
                                     : QStringLiteral("%1 '%2': %3 pixels high in %4")
                                           .arg(label->objectName(), label->text())
                                           .arg(height)
                                           .arg(label->height());
  }
  const int width = label->sizeHint().width();
  // A single line taller than the label is reported before its width is checked. So a 13-pixel
  // label under a 15-pixel font is named too high even when the text fits across.
  if (label->fontMetrics().height() > label->height())
    return QStringLiteral("%1 '%2': %3 pixels high in %4")
        .arg(label->objectName(), label->text())
        .arg(label->fontMetrics().height())
        .arg(label->height());
  return width <= label->width() ? QString()
                                 : QStringLiteral("%1 '%2': %3 pixels wide in %4")
                                       .arg(label->objectName(), label->text())
                                       .arg(width)
                                       .arg(label->width());
}

// Controls of one parent that overlap one another or leave their parent.
QStringList Overlaps(const QList<QWidget *> &controls) {
  // A control's geometry is in its parent's coordinates, so it is compared with the parent's rect
  // from (0, 0). Each pair is checked once, and only between controls of the same parent.
  // QRect::intersects needs a shared pixel, so controls that merely touch edge to edge pass.
  QStringList problems;
  for (qsizetype a = 0; a < controls.size(); ++a) {
    const QWidget *one = controls[a];
    if (!one->parentWidget()->rect().contains(one->geometry()))
      problems << QStringLiteral("%1 leaves its parent").arg(one->objectName());
    for (qsizetype b = a + 1; b < controls.size(); ++b)
      if (controls[b]->parentWidget() == one->parentWidget() && one->geometry().intersects(controls[b]->geometry()))
        problems << QStringLiteral("%1 overlaps %2").arg(one->objectName(), controls[b]->objectName());
  }
  return problems;
}

// Set by main from --scale= before the application exists; initTestCase checks the application's
// device pixel ratio against it.
double gScale = 1.0;

} // namespace

class TranslationsTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void windowSpeaksTheLocale_data();
  void windowSpeaksTheLocale();
  void programFollowsItsEnvironment_data();
  void programFollowsItsEnvironment();
  void englishControlsKeepTheirPlaces();
  void textsFitTheirControls_data();
  void textsFitTheirControls();
  void mnemonicsUnique_data();
  void mnemonicsUnique();
};

// A --scale= that the platform ignored fails here, before any other test runs. The shipped list
// must equal kShipped as a set.
void TranslationsTest::initTestCase() {
  QCOMPARE(qApp->devicePixelRatio(), gScale);
  QStringList shipped = ZdrShippedLanguages();
  shipped.sort();
  QStringList expected = kShipped;
  expected.sort();
  QCOMPARE(shipped, expected);
}

// Each row gives the window texts and four log lines. it_IT has no catalogue, so its row checks
// that a locale without one gets English.
void TranslationsTest::windowSpeaksTheLocale_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QStringList>("texts");
  QTest::addColumn<QStringList>("log");

  const QStringList english{"Zeruzo Devo Roraz Utility",
                            "&File",
                            "&Exit",
                            "&Help",
                            "Information and Legal Stuff",
                            "&About ZeruzoDevoRoraz",
                            "Address:",
                            "&Ping",
                            "&TraceRoute",
                            "Cancel",
                            "&Clear Data",
                            "&Log To File",
                            "Run log",
                            "TraceRoute"};
  const QStringList englishLog{"---------- Beginning Ping for example.test [192.0.2.7] ----------",
                               "Reply #1: RTT = 12ms  Bytes = 32  From = 192.0.2.7 (example.test)",
                               "Packets: Sent = 4, Received = 4, Lost = 0 (0% loss)",
                               "Approximate Round Trip Times (in milliseconds): Min = 12ms, Max = 12ms, Avg = 12ms"};
  for (const char *locale : {"C", "POSIX", "en_US", "en_GB", "it_IT"})
    QTest::newRow(locale) << locale << english << englishLog;

  const QStringList german{"Zeruzo Devo Roraz – Netzwerkwerkzeug",
                           "&Datei",
                           "&Beenden",
                           "&Hilfe",
                           "Informationen und Rechtliches",
                           "Ü&ber ZeruzoDevoRoraz",
                           "Adresse:",
                           "&Ping",
                           "&TraceRoute",
                           "Abbrechen",
                           "&Leeren",
                           "&Speichern",
                           "Protokoll",
                           "TraceRoute"};
  const QStringList germanLog{
      "---------- Beginn: Ping an example.test [192.0.2.7] ----------",
      "Antwort #1: RTT = 12 ms  Bytes = 32  Von = 192.0.2.7 (example.test)",
      "Pakete: Gesendet = 4, Empfangen = 4, Verloren = 0 (0 % Verlust)",
      "Ungefähre Umlaufzeiten (in Millisekunden): Minimum = 12 ms, Maximum = 12 ms, Mittelwert = 12 ms"};
  // de_AT has no catalogue of its own but gets German's, so both rows expect the same texts.
  QTest::newRow("de_DE") << "de_DE" << german << germanLog;
  QTest::newRow("de_AT") << "de_AT" << german << germanLog;
  QTest::newRow("fr_FR")
      << "fr_FR"
      << QStringList{"Utilitaire Zeruzo Devo Roraz",
                     "&Fichier",
                     "&Quitter",
                     "&Aide",
                     "Informations et mentions légales",
                     "À &propos de ZeruzoDevoRoraz",
                     "Adresse :",
                     "&Ping",
                     "&TraceRoute",
                     "Annuler",
                     "&Vider",
                     "&Enregistrer",
                     "Journal",
                     "TraceRoute"}
      << QStringList{"---------- Début du ping de example.test [192.0.2.7] ----------",
                     "Réponse n° 1 : RTT = 12 ms  Octets = 32  De = 192.0.2.7 (example.test)",
                     "Paquets : envoyés = 4, reçus = 4, perdus = 0 (0 % de perte)",
                     "Durées approximatives des allers-retours (en millisecondes) : minimum = 12 ms, maximum = 12 ms, "
                     "moyenne = 12 ms"};
  QTest::newRow("es_ES")
      << "es_ES"
      << QStringList{"Utilidad Zeruzo Devo Roraz",
                     "&Archivo",
                     "&Salir",
                     "Ay&uda",
                     "Información y aspectos legales",
                     "&Acerca de ZeruzoDevoRoraz",
                     "Dirección:",
                     "&Ping",
                     "&TraceRoute",
                     "Cancelar",
                     "&Limpiar",
                     "&Guardar",
                     "Registro",
                     "TraceRoute"}
      << QStringList{"---------- Inicio del ping a example.test [192.0.2.7] ----------",
                     "Respuesta n.º 1: RTT = 12 ms  Bytes = 32  Desde = 192.0.2.7 (example.test)",
                     "Paquetes: enviados = 4, recibidos = 4, perdidos = 0 (0 % de pérdida)",
                     "Tiempos aproximados de ida y vuelta (en milisegundos): mínimo = 12 ms, máximo = 12 ms, "
                     "media = 12 ms"};
  QTest::newRow("pt_BR") << "pt_BR"
                         << QStringList{"Utilitário Zeruzo Devo Roraz",
                                        "&Arquivo",
                                        "Sai&r",
                                        "Aj&uda",
                                        "Informações e questões legais",
                                        "&Sobre o ZeruzoDevoRoraz",
                                        "Endereço:",
                                        "&Ping",
                                        "&TraceRoute",
                                        "Cancelar",
                                        "&Limpar",
                                        "&Salvar",
                                        "Registro",
                                        "TraceRoute"}
                         << QStringList{
                                "---------- Início do ping para example.test [192.0.2.7] ----------",
                                "Resposta nº 1: RTT = 12 ms  Bytes = 32  De = 192.0.2.7 (example.test)",
                                "Pacotes: enviados = 4, recebidos = 4, perdidos = 0 (0% de perda)",
                                "Tempos aproximados de ida e volta (em milissegundos): mínimo = 12 ms, máximo = 12 ms, "
                                "média = 12 ms"};
  QTest::newRow("ru_RU") << "ru_RU"
                         << QStringList{"Сетевая утилита Zeruzo Devo Roraz",
                                        "&Файл",
                                        "В&ыход",
                                        "&Справка",
                                        "Сведения и правовая информация",
                                        "&О программе ZeruzoDevoRoraz",
                                        "Адрес:",
                                        "&Пинг",
                                        "&Трассировка",
                                        "Отмена",
                                        "&Очистить",
                                        "Со&хранить",
                                        "Журнал",
                                        "Трассировка"}
                         << QStringList{"---------- Начало проверки связи с example.test [192.0.2.7] ----------",
                                        "Ответ № 1: RTT = 12 мс  Байт = 32  От = 192.0.2.7 (example.test)",
                                        "Пакеты: отправлено = 4, получено = 4, потеряно = 0 (0% потерь)",
                                        "Приблизительное время приёма-передачи (в миллисекундах): минимальное = 12 мс, "
                                        "максимальное = 12 мс, среднее = 12 мс"};
  QTest::newRow("zh_CN") << "zh_CN"
                         << QStringList{"Zeruzo Devo Roraz 网络工具",
                                        "文件(&F)",
                                        "退出(&X)",
                                        "帮助(&H)",
                                        "信息与法律声明",
                                        "关于 ZeruzoDevoRoraz(&A)",
                                        "地址：",
                                        "Ping(&P)",
                                        "路由跟踪(&T)",
                                        "取消",
                                        "清除(&C)",
                                        "保存(&S)",
                                        "运行日志",
                                        "路由跟踪"}
                         << QStringList{"---------- 开始 Ping example.test [192.0.2.7] ----------",
                                        "回复 #1：往返时间 = 12 毫秒  字节 = 32  来自 = 192.0.2.7 (example.test)",
                                        "数据包：已发送 = 4，已接收 = 4，丢失 = 0（0% 丢失）",
                                        "往返时间估计（毫秒）：最短 = 12 毫秒，最长 = 12 毫秒，平均 = 12 毫秒"};
  QTest::newRow("ja_JP")
      << "ja_JP"
      << QStringList{"Zeruzo Devo Roraz ユーティリティ",
                     "ファイル(&F)",
                     "終了(&X)",
                     "ヘルプ(&H)",
                     "情報と法的事項",
                     "ZeruzoDevoRoraz について(&A)",
                     "アドレス:",
                     "Ping(&P)",
                     "経路追跡(&T)",
                     "キャンセル",
                     "クリア(&C)",
                     "保存(&S)",
                     "実行ログ",
                     "経路追跡"}
      << QStringList{"---------- example.test への Ping を開始 [192.0.2.7] ----------",
                     "応答 #1: RTT = 12 ミリ秒  バイト数 = 32  送信元 = 192.0.2.7 (example.test)",
                     "パケット数: 送信 = 4、受信 = 4、損失 = 0 (0% の損失)",
                     "おおよそのラウンド トリップ時間 (ミリ秒): 最小 = 12 ミリ秒、最大 = 12 ミリ秒、平均 = 12 ミリ秒"};
}

// The TLanguage is declared first, so the harness builds its window in that language and the
// window is destroyed before English comes back.
void TranslationsTest::windowSpeaksTheLocale() {
  QFETCH(QString, locale);
  QFETCH(QStringList, texts);
  QFETCH(QStringList, log);
  const TLanguage language(locale);
  TWindowHarness h;
  // The texts are taken from the freshly built window, before any run, so they show what
  // construction alone sets.
  QCOMPARE(WindowTexts(h), texts);
  ZdrGuiTest::ExampleHost(h);
  h.Ping(QStringLiteral("example.test"));
  const QStringList lines = h.Log();
  // Keeps lines[7] in range when a run writes fewer lines than a full ping.
  QVERIFY(lines.size() > 7);
  QVERIFY(ZdrGuiTest::SameLog({lines[0], lines[1], lines[6], lines[7]}, log));
}

// Each row gives the locale variables the program runs with, and a line its --help output must
// contain.
void TranslationsTest::programFollowsItsEnvironment_data() {
  QTest::addColumn<QStringList>("environment");
  QTest::addColumn<QString>("helpLine");

  const QString english = QStringLiteral("Show this help and exit.");
  const QString german = QStringLiteral("Diese Hilfe anzeigen und beenden.");
  const QString french = QStringLiteral("Afficher cette aide et quitter.");
  QTest::newRow("nothing set") << QStringList{} << english;
  QTest::newRow("LANG=C") << QStringList{"LANG=C"} << english;
  // LC_ALL overrides LANG. The C or POSIX locale keeps English even when LANGUAGE names German, as
  // the next row checks.
  QTest::newRow("LC_ALL=POSIX over LANG=de_DE") << QStringList{"LANG=de_DE.UTF-8", "LC_ALL=POSIX"} << english;
  QTest::newRow("C with LANGUAGE=de") << QStringList{"LC_ALL=C", "LANGUAGE=de"} << english;
  QTest::newRow("LANG=en_US") << QStringList{"LANG=en_US.UTF-8"} << english;
  QTest::newRow("LANG=de_DE") << QStringList{"LANG=de_DE.UTF-8"} << german;
  QTest::newRow("LC_MESSAGES=de_DE") << QStringList{"LANG=en_US.UTF-8", "LC_MESSAGES=de_DE.UTF-8"} << german;
  QTest::newRow("LANGUAGE=fr:de") << QStringList{"LANG=de_DE.UTF-8", "LANGUAGE=fr:de"} << french;
  // LANGUAGE is a list tried in order. Italian is not shipped, so German, the next entry, is used.
  // In the last row English comes first and wins over the German after it.
  QTest::newRow("LANGUAGE=it:de, no Italian") << QStringList{"LANG=it_IT.UTF-8", "LANGUAGE=it:de"} << german;
  QTest::newRow("LANGUAGE=en:de, English first") << QStringList{"LANG=de_DE.UTF-8", "LANGUAGE=en:de"} << english;
}

void TranslationsTest::programFollowsItsEnvironment() {
  QFETCH(QStringList, environment);
  QFETCH(QString, helpLine);
  // Starts from the test's own environment with the four variables removed, so a setting on the
  // machine running the test cannot leak into a row.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char *name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
    env.remove(QLatin1String(name));
  // Each setting splits at its first '=': the name before it, and everything after it as the
  // value, even if that holds another '='.
  for (const QString &setting : environment)
    env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
  QProcess program;
  program.setProcessEnvironment(env);
  // ZDR_PROGRAM must be a string literal macro, set at compile time. The run may take 30 seconds
  // before the row fails, and the whole output goes into the failure message.
  program.start(QStringLiteral(ZDR_PROGRAM), {QStringLiteral("--help")});
  QVERIFY(program.waitForFinished(30000));
  const QString output = QString::fromUtf8(program.readAllStandardOutput());
  QVERIFY2(output.contains(helpLine), qPrintable(output));
}

void TranslationsTest::englishControlsKeepTheirPlaces() {
  const TLanguage language(QStringLiteral("C"));
  TWindows w;
  // Each control paired with its English geometry; only x and the size are compared below.
  const QList<QPair<QWidget *, QRect>> places{
      {w.Main.Window->lblAddress, QRect(114, 17, 72, 20)},
      {w.Main.Window->btnPing, QRect(284, 60, 75, 25)},
      {w.Main.Window->btnTraceRoute, QRect(442, 60, 75, 25)},
      {w.Main.Window->btnCancel, QRect(20, 60, 75, 25)},
      {w.Main.Window->btnClear, QRect(302, 432, 75, 25)},
      {w.Main.Window->btnLogToFile, QRect(422, 432, 75, 25)},
      {w.Help.findChild<QPushButton *>(QStringLiteral("btnHelpClose")), QRect(378, 488, 75, 25)},
      {w.About.findChild<QPushButton *>(QStringLiteral("OKButton")), QRect(111, 180, 75, 25)},
      {w.About.findChild<QLabel *>(QStringLiteral("ProductName")), QRect(88, 16, 177, 13)},
      {w.About.findChild<QLabel *>(QStringLiteral("Version")), QRect(88, 40, 177, 13)},
      {w.About.findChild<QLabel *>(QStringLiteral("Copyright")), QRect(8, 80, 257, 13)},
      {w.About.findChild<QLabel *>(QStringLiteral("Comments")), QRect(8, 104, 257, 13)},
      {w.About.findChild<QLabel *>(QStringLiteral("Label1")), QRect(8, 128, 257, 13)},
  };
  // Across and in size: a screen too small for the window (scale 2 on the
  // offscreen screen) moves the lower buttons up, as it always did.
  for (const auto &[control, place] : places) {
    QCOMPARE(control->x(), place.x());
    QCOMPARE(control->size(), place.size());
  }
}

void TranslationsTest::textsFitTheirControls_data() {
  QTest::addColumn<QString>("locale");
  QTest::newRow("C") << "C";
  for (const QString &language : kShipped)
    QTest::newRow(qPrintable(language)) << language;
}

// All three windows are shown and exposed, so layouts have settled before they are measured. The
// chart window is built but not measured.
void TranslationsTest::textsFitTheirControls() {
  QFETCH(QString, locale);
  const TLanguage language(locale);
  TWindows w;
  w.Main.Window->show();
  w.Help.show();
  w.About.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.Main.Window.get()));
  QVERIFY(QTest::qWaitForWindowExposed(&w.Help));
  QVERIFY(QTest::qWaitForWindowExposed(&w.About));
  QStringList problems;
  for (QWidget *window : {static_cast<QWidget *>(w.Main.Window.get()), static_cast<QWidget *>(&w.Help),
                          static_cast<QWidget *>(&w.About)}) {
    QList<QWidget *> controls;
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
      // A button not 75 pixels wide is only logged, not failed; its caption is still measured
      // against its present width.
      if (button->width() != 75)
        qInfo("%s: '%s' widened to %d pixels", qPrintable(button->objectName()), qPrintable(button->text()),
              button->width());
      problems << ButtonClipped(button);
      controls << button;
    }
    // Labels with a text: the program's icon is drawn one pixel under the
    // product name by design.
    for (QLabel *label : window->findChildren<QLabel *>()) {
      // Labels without text are neither measured nor passed to Overlaps.
      if (label->text().isEmpty())
        continue;
      problems << LabelClipped(label);
      controls << label;
    }
    // Only the buttons and labels with text collected for this window are compared, so other
    // widgets such as the run log are not checked for overlap.
    problems << Overlaps(controls);
  }
  // The clip checks return an empty string when all fits; dropping these leaves only real problems
  // to fail the test.
  problems.removeAll(QString());
  QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n"))));
}

// Same rows as the fit test: C and each shipped language.
void TranslationsTest::mnemonicsUnique_data() { textsFitTheirControls_data(); }

void TranslationsTest::mnemonicsUnique() {
  QFETCH(QString, locale);
  QList<QPair<QString, QStringList>> englishGroups;
  {
    // The English groups are built in an inner scope, so their windows are gone and English is
    // reinstalled before the locale's catalogues go in.
    const TLanguage english(QStringLiteral("C"));
    TWindows w;
    englishGroups = MnemonicGroups(w);
  }
  const TLanguage language(locale);
  TWindows w;
  const QList<QPair<QString, QStringList>> groups = MnemonicGroups(w);
  // The groups are paired by position, so their counts must match. Texts within a group are paired
  // by position too, with t indexing the English list.
  QCOMPARE(groups.size(), englishGroups.size());
  for (qsizetype g = 0; g < groups.size(); ++g) {
    const auto &[where, texts] = groups[g];
    const QString clash = Clash(texts);
    QVERIFY2(clash.isEmpty(), qPrintable(where + QStringLiteral(": ") + clash));
    // Every text that has a mnemonic in English keeps one.
    for (qsizetype t = 0; t < texts.size(); ++t)
      QVERIFY2(Mnemonics(englishGroups[g].second[t]).isEmpty() || !Mnemonics(texts[t]).isEmpty(),
               qPrintable(QStringLiteral("%1: '%2' has no mnemonic").arg(where, texts[t])));
  }
}

int main(int argc, char **argv) {
  // The scale must be in place before the application reads it.
  if (argc > 1 && std::strncmp(argv[1], "--scale=", 8) == 0) {
    gScale = std::atof(argv[1] + 8);
    qputenv("QT_SCALE_FACTOR", QByteArray(argv[1] + 8));
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "1");
    // Drops the --scale= argument so QTest never sees it: "prog --scale=2 -v2" becomes "prog -v2".
    --argc;
    ++argv;
    // After ++argv, argv[-1] is the old argv[0], the program name. It moves into the slot that
    // held --scale=.
    argv[0] = argv[-1];
  }
  QApplication application(argc, argv);
  TranslationsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "TranslationsTest.moc"
