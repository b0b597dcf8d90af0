/*
 * Settings window for the bus link, the locks, the daily monitor file and the folders. It is kept
 * in vtl.ini in the program folder and in ProjSett.ini in the open project. FormActivate lists
 * serial ports, then configstartClick reads both files into the controls, and applyLocks disables
 * groups while a lock is ticked. bewarenClick checks numbers with numberRefusal, writes every
 * value, runs the setup of the chosen link, offers to migrate picture locations, then closes and
 * shows the menu. kNumberSettings holds the ranges used by the field limits, by loading and by
 * saving.
 */
#include "app/config.h"

#include "addresses/conf_lamp.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "core/shared.h"
#include "app/grafoutputs.h"
#include "app/menu1.h"
#include "app/migratie.h"
#include "app/pctouch.h"
#include "app/readme.h"
#include "app/sdimain.h"
#include "app/testadaptor.h"
#include "modules/versie_ref.h"
#include "dbf/table.h"
#include "displays/asci.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "platform/a11y.h"
#include "platform/combo.h"
#include "platform/numfield.h"
#include "platform/screenfit.h"

#include <algorithm>
#include <QButtonGroup>
#include <QCheckBox>
#include <QPointer>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPortInfo>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <optional>
#include <stdexcept>

namespace vtl {

namespace {

// Label that runs onClick after the usual press handling, through ui::guarded; "Meer...." uses it.
class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onClick;
protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        QLabel::mousePressEvent(e);
        if (onClick)
            ui::guarded(onClick);
    }
};

// Booleans are stored as "1" or "0" and read back by comparing readInteger with 1.
QString bit(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// A failed write throws with the file named. The throw ends the calling handler there, and keys
// written before it stay written.
void writeOrFail(IniFile& ini, const QString& section, const QString& key, const QString& value)
{
    if (!ini.writeString(section, key, value))
        throw std::runtime_error(
            QStringLiteral("Het bestand %1 kan niet geschreven worden.").arg(ini.fileName()).toStdString());
}

// The number fields of the window, their ranges and what a refusal says. A field that holds a
// number must hold one within its range; an empty field is refused only where its value is used.
struct NumberSetting {
    // Member pointer naming the edit, compared by numberSetting and dereferenced by numberRefusal.
    QLineEdit* TConfig::*field;
    const char* caption;
    int lo, hi;
};
// Table order is also the order in which numberRefusal reports the first bad field.
const NumberSetting kNumberSettings[] = {
    {&TConfig::tcpport, "Poort van de module", 1, 65535},
    {&TConfig::monhour, "Tijdstip van het busmonitorbestand, uur (u)", 0, 23},
    {&TConfig::monmin, "Tijdstip van het busmonitorbestand, minuut (m)", 0, 59},
};

// Asking for a field missing from the table is a programming error and throws logic_error.
const NumberSetting& numberSetting(QLineEdit* TConfig::*field)
{
    for (const NumberSetting& s : kNumberSettings)
        if (s.field == field)
            return s;
    throw std::logic_error("no such number setting");
}

// The value when `text` is a number within the setting's range.
std::optional<int> inRange(const QString& text, const NumberSetting& s)
{
    // Surrounding spaces are ignored: " 80 " gives 80. For the port, "0" and "70000" give no
    // value.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < s.lo || v > s.hi)
        return std::nullopt;
    return v;
}

// An edit with a small up-down pair that steps its number within a range.
QWidget* withUpDown(QLineEdit* edit, int lo, int hi, const QString& name, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* lay = new QHBoxLayout(box);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    // The typing limits get the same lo and hi as the two buttons.
    numfield::within(edit, lo, hi);
    auto* up = new QToolButton(box);
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton(box);
    down->setArrowType(Qt::DownArrow);
    up->setAccessibleName(name + QStringLiteral(" hoger"));
    down->setAccessibleName(name + QStringLiteral(" lager"));
    lay->addWidget(edit);
    lay->addWidget(up);
    lay->addWidget(down);
    // A text that is no number reads as 0, so up gives 1 and down gives lo. Steps stop at the
    // ends: hour 23 stays 23 on up.
    QObject::connect(up, &QToolButton::clicked, edit, [edit, hi] {
        edit->setText(QString::number(qMin(hi, edit->text().toInt() + 1)));
    });
    QObject::connect(down, &QToolButton::clicked, edit, [edit, lo] {
        edit->setText(QString::number(qMax(lo, edit->text().toInt() - 1)));
    });
    return box;
}

} // namespace

// The ports are listed each time the window opens rather than once: an interface plugged in
// after the program started is offered too. The text in the box stays as it is.
void TConfig::listPorts()
{
    // Signals are blocked while the list is rebuilt, so clearing it emits no text changes, and the
    // typed text is put back afterwards.
    const QString text = cb->currentText();
    const QSignalBlocker quiet(cb);
    cb->clear();
    for (const QSerialPortInfo& p : QSerialPortInfo::availablePorts())
        cb->addItem(p.systemLocation());
    cb->setEditText(text);
}

void TConfig::FormActivate()
{
    // Ports are listed before the settings are read, so the port from vtl.ini is set last and
    // stays in the box.
    listPorts();
    configstartClick();
}

TConfig::TConfig(QWidget* parent) : VtlForm(QStringLiteral("Configuratiescherm"), parent)
{
    auto* menuBar = new QMenuBar(this);
    QMenu* databases = menuBar->addMenu(QStringLiteral("Databases"));
    QAction* versies = databases->addAction(QStringLiteral("Versies"));
    QAction* asciiw = databases->addAction(QStringLiteral("Ascii waardes"));
    // The menu's own action is included, so applyLocks disables the whole Databases menu as well
    // as its two entries.
    databaseActions_ = {databases->menuAction(), versies, asciiw};
    QMenu* helpMenu = menuBar->addMenu(QStringLiteral("Help"));
    QAction* help1 = helpMenu->addAction(QStringLiteral("Help"));
    help1->setShortcut(QKeySequence(Qt::Key_F1));

    // "Communicatie"
    auto* comm = new QGroupBox(QStringLiteral("Communicatie"), this);
    comm_ = comm;
    Com_on = new QCheckBox(QStringLiteral("Zenden EN ontvangen toegestaan"), comm);
    Com_on->setToolTip(QStringLiteral("Aan: gegevens worden naar de bus gestuurd.  Uit: gegevens kunnen nog wel ontvangen worden"));
    cb = new QComboBox(comm);
    makeEditable(cb);
    cb->setEditText(QStringLiteral("COM3"));
    cb->setToolTip(QStringLiteral("Selecteer de gebruikte COM poort"));
    a11y::name(cb, QStringLiteral("COM poort"));
    rsoud = new QRadioButton(QStringLiteral("Oude RS232 module (25 Pin) of LAN"), comm);
    rsnieuw = new QRadioButton(QStringLiteral("Vantrel RS232 module (9 Pin)"), comm);
    nocom = new QRadioButton(QStringLiteral("Er is op deze PC geen verbinding beschikbaar"), comm);
    tcpip = new QRadioButton(QStringLiteral("Rechtstreekse TCP/IP Verbinding"), comm);
    // One exclusive group for the four link choices; "no connection" is checked until
    // configstartClick reads the stored choice.
    linkGroup_ = new QButtonGroup(this);
    for (QRadioButton* r : {rsoud, rsnieuw, nocom, tcpip})
        linkGroup_->addButton(r);
    nocom->setChecked(true);
    auto* commLay = new QVBoxLayout(comm);
    commLay->addWidget(Com_on);
    commLay->addWidget(cb);
    for (QRadioButton* r : {rsoud, rsnieuw, nocom, tcpip})
        commLay->addWidget(r);

    // "TCP/IP Instellingen"
    tcpinst = new QGroupBox(QStringLiteral("TCP/IP Instellingen"), this);
    tcphost = new QLineEdit(QStringLiteral("192.168.1.100"), tcpinst);
    tcpport = new QLineEdit(QStringLiteral("10001"), tcpinst);
    {
        // The port field gets its limits from the same table entry as the save check.
        const NumberSetting& portRange = numberSetting(&TConfig::tcpport);
        numfield::within(tcpport, portRange.lo, portRange.hi);
    }
    auto* tcpLay = new QGridLayout(tcpinst);
    auto* hostLabel = new QLabel(QStringLiteral("IP adres van de module"), tcpinst);
    hostLabel->setBuddy(tcphost);
    auto* portLabel = new QLabel(QStringLiteral("Poort van de module"), tcpinst);
    portLabel->setBuddy(tcpport);
    tcpLay->addWidget(hostLabel, 0, 0);
    tcpLay->addWidget(tcphost, 0, 1);
    tcpLay->addWidget(portLabel, 1, 0);
    tcpLay->addWidget(tcpport, 1, 1);

    // "Algemene instellingen"
    locks_ = new QGroupBox(QStringLiteral("Algemene instellingen"), this);
    Supervision = new QCheckBox(QStringLiteral("Supervisie beveiligd"), locks_);
    PCTouchsc = new QCheckBox(QStringLiteral("PC Touchscreen beveiligd"), locks_);
    const QString lockHint = QStringLiteral("Aan: er is enkel toegang tot het superviesiescherm. Er kunnen geen wijzigingen aangebracht worden in de software");
    Supervision->setToolTip(lockHint);
    PCTouchsc->setToolTip(lockHint);
    auto* lockLay = new QVBoxLayout(locks_);
    lockLay->addWidget(Supervision);
    lockLay->addWidget(PCTouchsc);

    // "Busmonitor"
    monitorBox_ = new QGroupBox(QStringLiteral("Busmonitor"), this);
    monitor_on = new QCheckBox(QStringLiteral("Dagelijks een nieuw busmonitorbestand aanmaken"), monitorBox_);
    monitor_on->setToolTip(QStringLiteral("Dagelijks een nieuw busmonitor bestand aanmaken"));
    monhour = new QLineEdit(QStringLiteral("0"), monitorBox_);
    monmin = new QLineEdit(QStringLiteral("0"), monitorBox_);
    tijdstip_ = new QWidget(monitorBox_);
    auto* tLay = new QHBoxLayout(tijdstip_);
    tLay->setContentsMargins(0, 0, 0, 0);
    auto* tijdLabel = new QLabel(QStringLiteral("Tijdstip:"), tijdstip_);
    tijdLabel->setBuddy(monhour);
    tLay->addWidget(tijdLabel);
    const NumberSetting& hourRange = numberSetting(&TConfig::monhour);
    const NumberSetting& minuteRange = numberSetting(&TConfig::monmin);
    tLay->addWidget(withUpDown(monhour, hourRange.lo, hourRange.hi, QStringLiteral("Uur"), tijdstip_));
    auto* uLabel = new QLabel(QStringLiteral("(u)"), tijdstip_);
    uLabel->setBuddy(monhour);
    tLay->addWidget(uLabel);
    tLay->addWidget(withUpDown(monmin, minuteRange.lo, minuteRange.hi, QStringLiteral("Minuut"), tijdstip_));
    auto* mLabel = new QLabel(QStringLiteral("(m)"), tijdstip_);
    mLabel->setBuddy(monmin);
    tLay->addWidget(mLabel);
    // Screen readers and test drivers find the two fields by these names.
    monhour->setAccessibleName(QStringLiteral("Uur"));
    monmin->setAccessibleName(QStringLiteral("Minuut"));
    // The time row shows only while the daily box is ticked; monitor_onClick switches it.
    tijdstip_->setVisible(false);
    auto* monLay = new QVBoxLayout(monitorBox_);
    monLay->addWidget(monitor_on);
    monLay->addWidget(tijdstip_);

    // "Programma mappen"
    folders_ = new QGroupBox(QStringLiteral("Programma mappen"), this);
    programdir = new QLineEdit(QStringLiteral("programdir"), folders_);
    Filesdir = new QLineEdit(QStringLiteral("Filesdir"), folders_);
    projectdir = new QLineEdit(QStringLiteral("projectdir"), folders_);
    manualdir = new QLineEdit(QStringLiteral("manualdir"), folders_);
    projpics = new QLineEdit(QStringLiteral("projpics"), folders_);
    // These show folders of the main form and are only filled in; the manual folder stays editable
    // and is also set by Zoek.
    for (QLineEdit* e : {programdir, Filesdir, projectdir, projpics})
        e->setEnabled(false);
    auto* zoek = new QPushButton(QStringLiteral("Zoek"), folders_);
    auto* zoekPics = new QPushButton(QStringLiteral("Zoek"), folders_);
    zoekPics->setEnabled(false);
    auto* fLay = new QGridLayout(folders_);
    const QList<QPair<QString, QLineEdit*>> folderRows{
        {QStringLiteral("Programma map"), programdir},
        {QStringLiteral("Projecten map"), Filesdir},
        {QStringLiteral("Huidig project"), projectdir},
        {QStringLiteral("Handleiding map"), manualdir},
        {QStringLiteral("Projectgebonden tekeningen"), projpics}};
    for (int r = 0; r < folderRows.size(); ++r) {
        auto* label = new QLabel(folderRows[r].first, folders_);
        label->setBuddy(folderRows[r].second);
        fLay->addWidget(label, r, 0);
        fLay->addWidget(folderRows[r].second, r, 1);
    }
    // Zoek sits beside the manual folder in row 3; the disabled second Zoek sits beside the
    // drawings folder in row 4.
    fLay->addWidget(zoek, 3, 2);
    fLay->addWidget(zoekPics, 4, 2);
    geenProject_ = new QLabel(QStringLiteral("Er is geen project geopend: de projectinstellingen "
                                             "(ProjSett.ini, de map met tekeningen) worden niet "
                                             "gelezen of bewaard."), folders_);
    geenProject_->setWordWrap(true);
    geenProject_->hide();
    fLay->addWidget(geenProject_, 5, 0, 1, 3);

    // Hidden controls.
    convert = new QLineEdit(this);
    tips = new QLineEdit(this);
    versnr = new QLineEdit(this);
    ComprtVT = new QPushButton(QStringLiteral("ComprtVT"), this);
    comprtold = new QPushButton(QStringLiteral("comprtold"), this);
    configstart = new QPushButton(QStringLiteral("configstart"), this);
    // Hidden, but still used: the three edits hold ProjSett.ini values between loading and saving,
    // and the buttons' handlers are also called directly.
    for (QWidget* w : std::initializer_list<QWidget*>{convert, tips, versnr, ComprtVT, comprtold, configstart})
        w->hide();
    bewaren = new QPushButton(QStringLiteral("OK"), this);
    auto* meerLabel = new ClickLabel(QStringLiteral("Meer...."), this);
    meerLabel->onClick = [this] { meerClick(); };
    meer = meerLabel;

    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menuBar);
    auto* row = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(comm);
    left->addWidget(tcpinst);
    auto* right = new QVBoxLayout;
    right->addWidget(locks_);
    right->addWidget(monitorBox_);
    right->addStretch(1);
    row->addLayout(left);
    row->addLayout(right);
    lay->addLayout(row);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(meer);
    bottom->addStretch(1);
    bottom->addWidget(bewaren);
    lay->addLayout(bottom);
    lay->addWidget(folders_);
    // "Meer...." shows the folders in the room they keep from the start: the window opens at the
    // size of its fuller state, so the click neither resizes it nor moves a control.
    screenfit::keepRoom(folders_);
    screenfit::keepRoom(meer);
    screenfit::keepRoom(geenProject_);
    folders_->hide();

    // Handlers.
    auto clicked = [](QAbstractButton* b, std::function<void()> f) {
        QObject::connect(b, &QAbstractButton::clicked, b, [f] { ui::guarded(f); });
    };
    // Each handler runs through ui::guarded, the layer that an exception from writeOrFail or
    // bewarenClick reaches first.
    clicked(rsnieuw, [this] { rsnieuwClick(); });
    clicked(rsoud, [this] { rsoudClick(); });
    clicked(tcpip, [this] { tcpipClick(); });
    clicked(nocom, [this] { nocomClick(); });
    clicked(Supervision, [this] { SupervisionClick(); });
    clicked(PCTouchsc, [this] { PCTouchscClick(); });
    // toggled, not clicked: setChecked from configstartClick also shows or hides the time row.
    connect(monitor_on, &QCheckBox::toggled, this, [this] { monitor_onClick(); });
    clicked(zoek, [this] { zoekimageClick(); });
    clicked(bewaren, [this] { bewarenClick(); });
    clicked(configstart, [this] { configstartClick(); });
    clicked(ComprtVT, [this] { ComprtVTClick(); });
    clicked(comprtold, [this] { comprtoldClick(); });
    connect(versies, &QAction::triggered, this, [this] { ui::guarded([this] { versieClick(); }); });
    connect(asciiw, &QAction::triggered, this, [this] { ui::guarded([this] { asciiClick(); }); });
    connect(help1, &QAction::triggered, this, [this] { ui::guarded([this] { help1Click(); }); });

    // The send path asks this window which link is chosen.
    shared().linkSettings = [w = QPointer<TConfig>(this)] {
        LinkSettings s;
        // Once the window is gone the QPointer is null and default LinkSettings are returned.
        if (!w)
            return s;
        s.nocom = w->nocom->isChecked();
        s.comOn = w->Com_on->isChecked();
        s.rsnieuw = w->rsnieuw->isChecked();
        s.rsoud = w->rsoud->isChecked();
        s.tcpip = w->tcpip->isChecked();
        return s;
    };

    screenfit::fitToContent(this);
}

// configstartClick calls this for rsoud, rsnieuw, tcpip and nocom in turn. When several are stored
// as 1, the last of them stays checked; when none is, all four end up unchecked.
void TConfig::setRadio(QRadioButton* button, bool on)
{
    // Radio buttons of one group: checking one unchecks the others; unchecking leaves all
    // of them unchecked.
    linkGroup_->setExclusive(false);
    if (on)
        for (QRadioButton* r : {rsoud, rsnieuw, nocom, tcpip})
            if (r != button)
                r->setChecked(false);
    button->setChecked(on);
    linkGroup_->setExclusive(true);
}

// Reads vtl.ini from the program folder into the link, lock, monitor and recent-project controls,
// then ProjSett.ini when a project is open. It ends in the compact layout with the locks applied.
void TConfig::configstartClick()
{
    Tmainform* m = forms().mainform;
    tcpRelease();

    programdir->setText(m->programmamap);
    Filesdir->setText(m->projectenmap);
    projectdir->setText(m->projectnaam);
    manualdir->setText(m->handleidingmap);

    IniFile ini(m->programmamap + QStringLiteral("vtl.ini"));
    const QString com = QStringLiteral("com");
    cb->setEditText(ini.readString(com, QStringLiteral("port")));
    tcphost->setText(ini.readString(com, QStringLiteral("tcphost")));
    // A stored port that is no port number is not shown as one: the field stays empty (a link
    // over TCP is then refused with the stored text named), so the field only ever holds digits
    // within its range.
    const QString storedPort = ini.readString(com, QStringLiteral("tcpport")).trimmed();
    // Stored "abc" leaves the field empty and keeps "abc" in storedBadPort_ for numberRefusal's
    // message. Stored "" is usable and leaves no bad port.
    const bool portUsable = storedPort.isEmpty() || inRange(storedPort, numberSetting(&TConfig::tcpport));
    storedBadPort_ = portUsable ? QString() : storedPort;
    tcpport->setText(portUsable ? storedPort : QString());
    Com_on->setChecked(ini.readInteger(com, QStringLiteral("on_off")) == 1);

    setRadio(rsoud, ini.readInteger(com, QStringLiteral("old")) == 1);
    setRadio(rsnieuw, ini.readInteger(com, QStringLiteral("Vantrel")) == 1);
    const bool tcp = ini.readInteger(com, QStringLiteral("tcpip")) == 1;
    setRadio(tcpip, tcp);
    if (tcp)
        cb->setEnabled(false);
    const bool none = ini.readInteger(com, QStringLiteral("NoCom")) == 1;
    setRadio(nocom, none);
    if (none) {
        Com_on->setEnabled(false);
        cb->setEnabled(false);
    }

    monitor_on->setChecked(ini.readInteger(QStringLiteral("monitor"), QStringLiteral("daily")) != 0);
    // The time of the daily monitor file within its boxes' ranges: a stored number past a range
    // takes its nearest end, and a time never set (or no number) is 0, the fields' first value,
    // so a ticked box always has a time at which its file is made.
    auto timeField = [&ini](const char* key, const NumberSetting& range) {
        // A missing key reads as the range's low end; a stored 30 for the hour becomes 23 and -5
        // becomes 0.
        const int v = ini.readInteger(QStringLiteral("monitor"), QLatin1String(key), range.lo);
        return QString::number(std::clamp(v, range.lo, range.hi));
    };
    monhour->setText(timeField("hour", numberSetting(&TConfig::monhour)));
    monmin->setText(timeField("min", numberSetting(&TConfig::monmin)));

    Supervision->setChecked(ini.readInteger(QStringLiteral("graphscreens"), QStringLiteral("supervision")) == 1);
    PCTouchsc->setChecked(ini.readInteger(QStringLiteral("graphscreens"), QStringLiteral("pctouch")) == 1);

    // Indices 1 to 5 hold dir1 to dir5 and pro1 to pro5; bewarenClick shifts these when the
    // project changes.
    for (int k = 1; k <= 5; ++k) {
        recentmap[k] = ini.readString(QStringLiteral("Recent"), QStringLiteral("dir%1").arg(k));
        recentproject[k] = ini.readString(QStringLiteral("Recent"), QStringLiteral("pro%1").arg(k));
    }

    // The project's settings only while a project is open: without one, its folder would be
    // "" and ProjSett.ini and the pictures folder would land at the file-system root.
    const bool project = projectOpen();
    geenProject_->setVisible(!project);
    if (project) {
        const QString projFolder = m->projectFolder();
        const QString projSett = projFolder + kSep + QStringLiteral("ProjSett.ini");
        // A missing ProjSett.ini is created with convert and tips at 0 and the program version.
        // The main form's drawings folder is then set to the project's Schermen folder.
        if (fileExists(projSett)) {
            IniFile ps(projSett);
            convert->setText(ps.readString(QStringLiteral("Pics"), QStringLiteral("convert")));
            tips->setText(ps.readString(QStringLiteral("Tips"), QStringLiteral("Trics")));
            versnr->setText(ps.readString(QStringLiteral("Tips"), QStringLiteral("Vernr")));
        } else {
            m->tekeningenmap = projFolder + kSep + QStringLiteral("Schermen");
            convert->setText(QStringLiteral("0"));
            tips->setText(QStringLiteral("0"));
            versnr->setText(m->programmaversie);
            IniFile ps(projSett);
            writeOrFail(ps, QStringLiteral("Pics"), QStringLiteral("dir"), projpics->text());
            writeOrFail(ps, QStringLiteral("Pics"), QStringLiteral("convert"), QStringLiteral("0"));
            writeOrFail(ps, QStringLiteral("Tips"), QStringLiteral("Trics"), QStringLiteral("0"));
            writeOrFail(ps, QStringLiteral("Tips"), QStringLiteral("Vernr"), m->programmaversie);
        }
        // The field always shows the project's Schermen folder, whatever dir is stored in
        // ProjSett.ini.
        projpics->setText(projFolder + kSep + QStringLiteral("Schermen"));
    } else {
        projpics->clear();
    }

    // Compact layout: the folders hidden in their room.
    folders_->hide();
    meer->show();

    applyLocks();
}

// A project counts as open only with a non-blank name and projects folder whose project folder
// exists.
bool TConfig::projectOpen() const
{
    const Tmainform* m = forms().mainform;
    return m && !m->projectnaam.trimmed().isEmpty() && !m->projectenmap.trimmed().isEmpty() &&
           dirExists(m->projectFolder());
}

void TConfig::applyLocks()
{
    // A stored lock keeps the settings out of reach, but the lock boxes and OK stay operable:
    // unchecking both boxes and confirming lifts the lock.
    const bool locked = PCTouchsc->isChecked() || Supervision->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(comm_), static_cast<QWidget*>(tcpinst),
                       static_cast<QWidget*>(monitorBox_), static_cast<QWidget*>(folders_)})
        w->setEnabled(!locked);
    // The reference tables (versions, characters) are settings too.
    for (QAction* a : databaseActions_)
        a->setEnabled(!locked);
}

// Returns the first refusal in table order, or an empty text. A filled field must be in range even
// when unused; an empty one is refused only when needed. With TCP chosen, an empty port and "abc"
// stored, the message also names the stored "abc".
QString TConfig::numberRefusal() const
{
    for (const NumberSetting& s : kNumberSettings) {
        const QString text = (this->*s.field)->text().trimmed();
        // The port matters for a TCP link, the time for the daily monitor file.
        const bool needed = s.field == &TConfig::tcpport ? tcpip->isChecked() : monitor_on->isChecked();
        if (text.isEmpty() ? !needed : bool(inRange(text, s)))
            continue;
        QString why = QStringLiteral("%1: geef een getal van %2 tot %3.")
                          .arg(QLatin1String(s.caption)).arg(s.lo).arg(s.hi);
        if (s.field == &TConfig::tcpport && text.isEmpty() && !storedBadPort_.isEmpty())
            why += QStringLiteral("\nIn vtl.ini staat \"%1\", dat geen poortnummer is.").arg(storedBadPort_);
        return why + QStringLiteral("\nDe instellingen worden niet bewaard.");
    }
    return {};
}

// Writes vtl.ini, then the recent list, then ProjSett.ini. It runs the setup of the chosen link,
// may migrate pictures, then closes and shows the tips and the menu. A refusal or failed write
// throws and skips everything after it.
void TConfig::bewarenClick()
{
    Forms& f = forms();
    Tmainform* m = f.mainform;

    // Every number is checked before anything is written.
    if (const QString refusal = numberRefusal(); !refusal.isEmpty())
        throw std::runtime_error(refusal.toStdString());

    IniFile ini(m->programmamap + QStringLiteral("vtl.ini"));
    const QString path = QStringLiteral("path");
    writeOrFail(ini, path, QStringLiteral("basis"), m->programmamap);
    writeOrFail(ini, path, QStringLiteral("files"), m->projectenmap);
    writeOrFail(ini, path, QStringLiteral("project"), m->projectnaam);
    writeOrFail(ini, path, QStringLiteral("manual"), manualdir->text());
    m->handleidingmap = manualdir->text();

    const QString com = QStringLiteral("com");
    writeOrFail(ini, com, QStringLiteral("port"), cb->currentText());
    writeOrFail(ini, com, QStringLiteral("on_off"), bit(Com_on->isChecked()));
    writeOrFail(ini, com, QStringLiteral("old"), bit(rsoud->isChecked()));
    writeOrFail(ini, com, QStringLiteral("Vantrel"), bit(rsnieuw->isChecked()));
    writeOrFail(ini, com, QStringLiteral("tcpip"), bit(tcpip->isChecked()));
    writeOrFail(ini, com, QStringLiteral("tcphost"), tcphost->text());
    writeOrFail(ini, com, QStringLiteral("tcpport"), tcpport->text());
    writeOrFail(ini, com, QStringLiteral("NoCom"), bit(nocom->isChecked()));

    writeOrFail(ini, QStringLiteral("monitor"), QStringLiteral("daily"), bit(monitor_on->isChecked()));
    writeOrFail(ini, QStringLiteral("monitor"), QStringLiteral("hour"), monhour->text());
    writeOrFail(ini, QStringLiteral("monitor"), QStringLiteral("min"), monmin->text());
    writeOrFail(ini, QStringLiteral("graphscreens"), QStringLiteral("supervision"), bit(Supervision->isChecked()));
    writeOrFail(ini, QStringLiteral("graphscreens"), QStringLiteral("pctouch"), bit(PCTouchsc->isChecked()));

    const bool project = projectOpen();
    // When the open project differs from pro1, entries 1 to 4 move to 2 to 5 and the project
    // becomes entry 1. With pro1 "A" and project "B", pro2 becomes "A" and the old pro5 is
    // dropped.
    if (project && m->projectnaam != recentproject[1]) {
        const QString recent = QStringLiteral("Recent");
        for (int k = 5; k >= 2; --k) {
            writeOrFail(ini, recent, QStringLiteral("dir%1").arg(k), recentmap[k - 1]);
            writeOrFail(ini, recent, QStringLiteral("pro%1").arg(k), recentproject[k - 1]);
        }
        writeOrFail(ini, recent, QStringLiteral("dir1"), m->projectenmap);
        writeOrFail(ini, recent, QStringLiteral("pro1"), m->projectnaam);
    }
    for (int k = 1; k <= 5; ++k)
        m->Dossier[k - 1]->setText(recentmap[k] + recentproject[k]);

    // Without an open project nothing of the project is written (see configstartClick).
    IniFile ps(project ? m->projectFolder() + kSep + QStringLiteral("ProjSett.ini") : QString());
    if (project) {
        writeOrFail(ps, QStringLiteral("Pics"), QStringLiteral("dir"), projpics->text());
        m->tekeningenmap = projpics->text();
        if (!dirExists(m->tekeningenmap) && !makeDir(m->tekeningenmap))
            throw std::runtime_error(QStringLiteral("De map %1 kan niet aangemaakt worden.")
                                         .arg(m->tekeningenmap).toStdString());
    }

    // The module outputs' start-up runs only when their table is open and has a naammodule field.
    TTable* outputs = f.conf_lamp->Table1;
    if (outputs->Active() && outputs->hasField(QStringLiteral("naammodule")))
        f.proout->opstart1Click();

    // Each checked link has its setup run; with nothing or "no connection" checked none runs.
    if (rsoud->isChecked())
        comprtoldClick();
    if (rsnieuw->isChecked())
        ComprtVTClick();
    if (tcpip->isChecked())
        tcpSetup();

    // Asked until convert is "1". It is written only when tekeningenClick reports success, so a
    // failed migration is offered again.
    if (project && convert->text() != QStringLiteral("1")) {
        const int answer = ui::warning(QStringLiteral("Uw bestandslocaties voor tekeningen moeten aangepast worden.\n"
                                                      "Mogen wij dit voor u doen?"),
                                       ui::Yes | ui::No);
        if (answer == ui::Yes) {
            const bool migrated = f.migratie->tekeningenClick();
            f.migratie->Show();
            f.migratie->kopieerClick();
            f.migratie->Close();
            // A migration that could not be written is asked for again at the next start.
            if (migrated)
                writeOrFail(ps, QStringLiteral("Pics"), QStringLiteral("convert"), QStringLiteral("1"));
        }
    }

    bool showTips = false;
    if (project) {
        // The tips show when Trics is not "1" or the stored version differs from the running one;
        // Trics is then reset to 0. Vernr is updated either way.
        if (!(tips->text() == QStringLiteral("1") && versnr->text() == m->programmaversie)) {
            writeOrFail(ps, QStringLiteral("Tips"), QStringLiteral("Trics"), QStringLiteral("0"));
            showTips = true;
        }
        writeOrFail(ps, QStringLiteral("Tips"), QStringLiteral("Vernr"), m->programmaversie);
    }

    // This window ends before the tips and the menu bar appear: a window shown while it is
    // still modal would be taken for one opened from it and stay modal, and the tips and the
    // menu bar would then block each other and the main window.
    Close();
    if (showTips)
        f.readme->Show();
    f.menu1->Show();
}

// On close, a ticked lock closes the test adaptor window and opens the locked screen: PC Touch for
// the touchscreen lock, the graphic overview for supervision. The main form's menuwegClick then
// runs.
void TConfig::FormClose()
{
    Forms& f = forms();
    // A lock ends the settings on its screen, as the start menu's label opens it.
    if (PCTouchsc->isChecked()) {
        if (f.Testadaptor)
            f.Testadaptor->Close();
        if (f.PCTouch)
            f.PCTouch->Show();
        if (f.mainform)
            f.mainform->menuwegClick();
    }
    if (Supervision->isChecked()) {
        if (f.Testadaptor)
            f.Testadaptor->Close();
        if (f.grafoutputs)
            f.grafoutputs->Show();
        if (f.mainform)
            f.mainform->menuwegClick();
    }
}

// A serial link: the port box is enabled and the TCP settings disabled; rsoudClick does the same.
void TConfig::rsnieuwClick()
{
    Com_on->setEnabled(true);
    cb->setEnabled(true);
    tcpinst->setEnabled(false);
}

void TConfig::rsoudClick()
{
    Com_on->setEnabled(true);
    cb->setEnabled(true);
    tcpinst->setEnabled(false);
}

void TConfig::tcpipClick()
{
    Com_on->setEnabled(true);
    cb->setEnabled(false);
    tcpinst->setEnabled(true);
}

void TConfig::nocomClick()
{
    Com_on->setEnabled(false);
    cb->setEnabled(false);
    tcpinst->setEnabled(false);
}

// The two locks exclude each other, but both may be unticked, which lifts the lock.
void TConfig::SupervisionClick()
{
    if (Supervision->isChecked())
        PCTouchsc->setChecked(false);
    applyLocks();
}

void TConfig::PCTouchscClick()
{
    if (PCTouchsc->isChecked())
        Supervision->setChecked(false);
    applyLocks();
}

void TConfig::monitor_onClick()
{
    tijdstip_->setVisible(monitor_on->isChecked());
}

// The folder group and the label keep their room while hidden, so the window does not resize here.
void TConfig::meerClick()
{
    meer->hide();
    folders_->show();
}

// The file chosen only serves to pick its folder. A trailing separator is cut unless the folder is
// one character long, so "C:\doc\" becomes "C:\doc".
void TConfig::zoekimageClick()
{
    ui::FileDialogRequest req;
    req.title = QStringLiteral("Zoek");
    req.initialDir = manualdir->text();
    const QString file = ui::fileDialog(req);
    if (file.isEmpty())
        return;
    QString folder = folderOf(toNative(file));
    if (folder.size() > 1 && folder.endsWith(kSep))
        folder.chop(1);
    setCurrentDir(folder);
    manualdir->setText(folder);
}

// The version table is reopened from the program folder before the modal window shows.
void TConfig::versieClick()
{
    Forms& f = forms();
    TTable* t = f.versie_ref->Table1;
    t->Close();
    t->DatabaseName = f.mainform->programmamap;
    t->Open();
    f.versie_ref->ShowModal();
}

void TConfig::asciiClick()
{
    Forms& f = forms();
    TTable* t = f.asci->ascii;
    t->Close();
    t->DatabaseName = f.mainform->programmamap;
    t->Open();
    // The characters window is set to 705 pixels high with its grid shown before it opens.
    f.asci->resize(f.asci->width(), 705);
    f.asci->DBGrid1->setVisible(true);
    f.asci->ShowModal();
}

void TConfig::help1Click()
{
    // The configuration chapter of the manual, under the manual folder set in this window.
    shell::open(forms().mainform->handleidingmap + QStringLiteral("/hoofdstuk2/2.3_de_configuratie.htm"));
}

} // namespace vtl
