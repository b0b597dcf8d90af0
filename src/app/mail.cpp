/*
 * Keeps the mail actions of mail.dbf: for a group, address and function, a subject and recipient
 * to mail to. It also keeps the mail server settings of the opened project. The navigation buttons
 * move Table1's cursor and leesgegClick copies that record into the fields. Wijzigen and bewaar
 * rewrite every record of the action in one transaction, and a new action comes from the address
 * picker and is appended by bewaarnieuwClick after a duplicate check. send checks the settings and
 * a rate limiter, then hands a numbered mail to the MailClient; its sent signal reports back by
 * that number. The test area reads mailbox subjects over POP3 and turns those of allowed senders
 * into bus telegrams sent through the main window.
 */
#include "app/mail.h"

#include "addresses/kiesuitgang.h"
#include "core/forms.h"
#include "core/room.h"
#include "app/sdimain.h"
#include "app/testadaptor.h"
#include "dbf/tablemodel.h"
#include "dbf/transaction.h"
#include "platform/a11y.h"
#include "platform/numfield.h"
#include "platform/clock.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/sound.h"
#include "platform/ui.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vtl {

namespace {

// The ini section that readSettings and BitBtn1Click share.
const QString kSection = QStringLiteral("Email");

// The settings keys and their fields, in the file's order.
struct SettingKey {
    // One table drives both reading and writing the settings. A key and its field can then never
    // be paired differently in the two directions.
    const char* key;
    QLineEdit* Tmail::*field;
};
constexpr SettingKey kSettings[] = {
    {"server", &Tmail::smtpserver},       {"poort", &Tmail::smtppoort},
    {"email", &Tmail::smtpemail},         {"pasw", &Tmail::smtppasw},
    {"pop3server", &Tmail::pop3server},   {"pop3poort", &Tmail::pop3poort},
    {"pop3gebruiker", &Tmail::pop3gebruiker}, {"pop3pasw", &Tmail::pop3pasw},
    {"afzenders", &Tmail::afzenders},
};

// A port number 1..65535, or 0.
int portOf(const QString& text)
{
    // For example, " 25 " gives 25, while "abc", "0" and "70000" give 0. Callers treat 0 as no
    // usable port.
    bool ok = false;
    const int p = text.trimmed().toInt(&ok);
    return ok && p >= 1 && p <= 65535 ? p : 0;
}

} // namespace

Tmail::Tmail(QWidget* parent) : VtlForm(QStringLiteral("Email"), parent)
{
    Table1 = new TTable(QStringLiteral("mail.dbf"), this);
    client = new mail::MailClient(this);

    // Every handler is run inside ui::guarded, as are the menu items and navigation buttons made
    // below.
    auto button = [this](const QString& caption, QWidget* parent, void (Tmail::*handler)()) {
        auto* b = new QPushButton(caption, parent);
        connect(b, &QPushButton::clicked, this, [this, handler] { ui::guarded([this, handler] { (this->*handler)(); }); });
        return b;
    };
    // The label is made the field's buddy, so its text names the field.
    auto field = [](QWidget* parent, QFormLayout* form, const QString& label) {
        auto* e = new QLineEdit(parent);
        auto* l = new QLabel(label, parent);
        a11y::buddy(l, e);
        form->addRow(l, e);
        return e;
    };

    // Menus.
    auto* bar = new QMenuBar(this);
    QMenu* bestand = bar->addMenu(QStringLiteral("Bestand"));
    auto item = [this](QMenu* menu, const QString& caption, bool checkable, void (Tmail::*handler)()) {
        QAction* a = menu->addAction(caption);
        a->setCheckable(checkable);
        connect(a, &QAction::triggered, this, [this, handler] { ui::guarded([this, handler] { (this->*handler)(); }); });
        return a;
    };
    Database1 = item(bestand, QStringLiteral("Database"), true, &Tmail::Database1Click);
    Serverinstellingen1 = item(bestand, QStringLiteral("Serverinstellingen"), true, &Tmail::Serverinstellingen1Click);
    testzenden1 = item(bestand, QStringLiteral("Test zenden"), true, &Tmail::testzenden1Click);
    Verzendenblokkeren1 = item(bestand, QStringLiteral("Verzenden blokkeren"), true, &Tmail::Verzendenblokkeren1Click);
    // Not checkable: expert mode only shows controls and has no off state here.
    Expertmodeaan = item(bestand, QStringLiteral("Expertmodeaan"), false, &Tmail::ExpertmodeaanClick);
    Expertmodeaan->setShortcut(QKeySequence(Qt::Key_F12));
    bestand->addSeparator();
    Afsluiten1 = item(bestand, QStringLiteral("Afsluiten"), false, &Tmail::Afsluiten1Click);

    // The address of the action.
    auto* adresbox = new QGroupBox(QStringLiteral("Het te zenden adres"), this);
    auto* aForm = new QFormLayout(adresbox);
    groep = field(adresbox, aForm, QStringLiteral("Groep"));
    adres = field(adresbox, aForm, QStringLiteral("Adres"));
    naammodule = field(adresbox, aForm, QStringLiteral("Naam"));
    // The function (expert mode) in a room of its own: a form drops the row of a hidden control.
    auto* functieRoom = new QWidget(adresbox);
    auto* fLay = new QVBoxLayout(functieRoom);
    fLay->setContentsMargins(0, 0, 0, 0);
    functie = new QComboBox(functieRoom);
    fLay->addWidget(functie);
    functie->setVisible(false);
    a11y::name(functie, QStringLiteral("Functie"));
    aForm->addRow(functieRoom);

    // The mail.
    auto* mailbox = new QGroupBox(QStringLiteral("Email"), this);
    auto* mForm = new QFormLayout(mailbox);
    extraom = field(mailbox, mForm, QStringLiteral("Extra omschrijving"));
    subject = field(mailbox, mForm, QStringLiteral("Onderwerp"));
    eadres = field(mailbox, mForm, QStringLiteral("E-mail adres"));
    extraom->setMaxLength(70);
    subject->setMaxLength(70);
    eadres->setMaxLength(70);   // the table keeps 70 characters

    auto* knoppen = new QWidget(this);
    auto* kLay = new QHBoxLayout(knoppen);
    wijzigen = button(QStringLiteral("Wijzigen"), knoppen, &Tmail::wijzigenClick);
    bewaar = button(QStringLiteral("Bewaar wijzigingen"), knoppen, &Tmail::bewaarClick);
    annuleer = button(QStringLiteral("Annuleer"), knoppen, &Tmail::annuleerClick);
    verwijder = button(QStringLiteral("Verwijder de actie"), knoppen, &Tmail::verwijderClick);
    voegtoe = button(QStringLiteral("Zoek een nieuwe actie"), knoppen, &Tmail::voegtoeClick);
    bewaarnieuw = button(QStringLiteral("Bewaar deze actie"), knoppen, &Tmail::bewaarnieuwClick);
    annuleernieuw = button(QStringLiteral("Annuleer"), knoppen, &Tmail::annuleernieuwClick);
    leesgeg = button(QStringLiteral("leesgeg"), knoppen, &Tmail::leesgegClick);
    laadadressen = button(QStringLiteral("laadadressen"), knoppen, &Tmail::laadadressenClick);
    // A new action's "Annuleer" and "Bewaar deze actie" appear after "Zoek een nieuwe actie" in
    // that order, and the row keeps its buttons at their own widths from the left: the buttons
    // before them stay where they are while the address list is open and after the choice.
    for (QPushButton* b : {wijzigen, bewaar, annuleer, verwijder, voegtoe, annuleernieuw, bewaarnieuw, leesgeg, laadadressen})
        kLay->addWidget(b);
    kLay->addStretch(1);
    // These buttons appear only for a new action or in expert mode.
    bewaarnieuw->setVisible(false);
    annuleernieuw->setVisible(false);
    leesgeg->setVisible(false);
    laadadressen->setVisible(false);

    Navigatie = new QGroupBox(QStringLiteral("Navigatie"), this);
    auto* nLay = new QHBoxLayout(Navigatie);
    auto nav = [this, nLay](const QString& text, const QString& name, void (Tmail::*handler)()) {
        auto* b = new QToolButton(Navigatie);
        b->setText(text);
        a11y::picture(b, name);
        connect(b, &QToolButton::clicked, this, [this, handler] { ui::guarded([this, handler] { (this->*handler)(); }); });
        nLay->addWidget(b);
        return b;
    };
    Image1 = nav(QStringLiteral("|<"), QStringLiteral("Eerste actie"), &Tmail::Image1Click);
    Image2 = nav(QStringLiteral("<"), QStringLiteral("Vorige actie"), &Tmail::Image2Click);
    Image3 = nav(QStringLiteral(">"), QStringLiteral("Volgende actie"), &Tmail::Image3Click);
    Image4 = nav(QStringLiteral(">|"), QStringLiteral("Laatste actie"), &Tmail::Image4Click);

    // The grid.
    DBGrid1 = new QTableView(this);
    gridModel = new TableModel(Table1, this);
    gridModel->setColumns({{QStringLiteral("Groep"), QStringLiteral("Groep")},
                           {QStringLiteral("Adres"), QStringLiteral("Adres")},
                           {QStringLiteral("Naammodule"), QStringLiteral("Naammodule")},
                           {QStringLiteral("Extraom"), QStringLiteral("Extraom")}});
    DBGrid1->setModel(gridModel);
    a11y::name(DBGrid1, QStringLiteral("Acties"));
    // At least two lines of actions when the grid is shown.
    DBGrid1->setMinimumHeight(DBGrid1->horizontalHeader()->sizeHint().height() +
                              2 * DBGrid1->verticalHeader()->defaultSectionSize() + 2 * DBGrid1->frameWidth());
    DBGrid1->setVisible(false);
    // Acted on only while the grid has the focus. A row change that does not come from the
    // installer in the grid therefore loads nothing.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                if (!i.isValid() || !DBGrid1->hasFocus())
                    return;
                ui::guarded([this, i] {
                    gridModel->moveToRow(i.row());
                    DBGrid1KeyUp();
                });
            });
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) {
        ui::guarded([this, i] {
            gridModel->moveToRow(i.row());
            DBGrid1CellClick();
        });
    });

    // Server settings.
    serverbox = new QGroupBox(QStringLiteral("Server instellingen"), this);
    auto* sForm = new QFormLayout(serverbox);
    smtpserver = field(serverbox, sForm, QStringLiteral("Adres van de uitgaande server"));
    smtppoort = field(serverbox, sForm, QStringLiteral("Smtp poort (standaard 25)"));
    smtpemail = field(serverbox, sForm, QStringLiteral("Uitgaand e-mail adres"));
    smtppasw = field(serverbox, sForm, QStringLiteral("Paswoord uitgaand E-mail adres"));
    pop3server = field(serverbox, sForm, QStringLiteral("Adres van de inkomende server (POP3)"));
    pop3poort = field(serverbox, sForm, QStringLiteral("POP3 poort"));
    pop3gebruiker = field(serverbox, sForm, QStringLiteral("POP3 gebruiker"));
    pop3pasw = field(serverbox, sForm, QStringLiteral("POP3 paswoord"));
    afzenders = field(serverbox, sForm, QStringLiteral("Toegelaten afzenders van opdrachten"));
    // The list only compares the From line of a mail, which any sender can write: say so where it is set.
    // In lines of its own: a wrapped text would ask for a height the window does not know as it opens.
    afzendersNoot = new QLabel(QStringLiteral("Let op: \"Toegelaten afzenders\" filtert enkel op het afzenderadres\n"
                                              "(Van), dat iedereen kan vervalsen; het is geen bewijs van de afzender.\n"
                                              "Alleen een onderwerp van de vaste vorm (bv. .T.03.017) wordt een opdracht."),
                               serverbox);
    afzendersNoot->setObjectName(QStringLiteral("afzendersNoot"));
    afzenders->setAccessibleDescription(afzendersNoot->text());
    afzenders->setToolTip(afzendersNoot->text());
    sForm->addRow(afzendersNoot);
    smtppasw->setEchoMode(QLineEdit::Password);
    pop3pasw->setEchoMode(QLineEdit::Password);
    // Each field as wide as the values it holds: a server's name, a mail address, a port.
    for (QLineEdit* e : {smtpserver, smtpemail, pop3server, pop3gebruiker, afzenders})
        room::fits(e, QStringLiteral("installateur@voorbeeld-provider.be"));
    for (QLineEdit* e : {smtppoort, pop3poort})
        room::fits(e, QStringLiteral("65535"));
    // Only a starting value: readSettings replaces it once a project's settings are read.
    smtppoort->setText(QStringLiteral("25"));
    // Both ports accept only digits in the range 1 to 65535.
    numfield::digits(smtppoort, 1, 65535);
    numfield::digits(pop3poort, 1, 65535);
    BitBtn1 = button(QStringLiteral("Sluiten"), serverbox, &Tmail::BitBtn1Click);
    sForm->addRow(BitBtn1);
    serverbox->setVisible(false);

    testknop = button(QStringLiteral("Zend een test van het geselcteerde adres"), this, &Tmail::testzendClick);
    testknop->setVisible(false);

    // Test area.
    auto* testbox = new QGroupBox(QStringLiteral("Test"), this);
    auto* tLay = new QGridLayout(testbox);
    Button2 = button(QStringLiteral("Button2"), testbox, &Tmail::Button2Click);
    a11y::name(Button2, QStringLiteral("Onderwerpen van het postvak lezen"));
    Button3 = button(QStringLiteral("Button3"), testbox, &Tmail::Button3Click);
    a11y::name(Button3, QStringLiteral("Opdrachten uit de onderwerpen zenden"));
    zendadres = button(QStringLiteral("zendadres"), testbox, &Tmail::zendadresClick);
    a11y::name(zendadres, QStringLiteral("Opdracht zenden"));
    listbox1 = new QListWidget(testbox);
    a11y::name(listbox1, QStringLiteral("Onderwerpen"));
    Label8 = new QLineEdit(testbox);
    Edit1 = new QLineEdit(QStringLiteral("Edit1"), testbox);
    Edit2 = new QLineEdit(QStringLiteral("Edit2"), testbox);
    Edit3 = new QLineEdit(QStringLiteral("Edit3"), testbox);
    // What the test read from a subject, named apart from the action's own fields above.
    a11y::name(Label8, QStringLiteral("Gelezen onderwerp"));
    a11y::name(Edit1, QStringLiteral("Functie uit het onderwerp"));
    a11y::name(Edit2, QStringLiteral("Groep uit het onderwerp"));
    a11y::name(Edit3, QStringLiteral("Adres uit het onderwerp"));
    tLay->addWidget(Button2, 0, 0);
    tLay->addWidget(Button3, 0, 1);
    tLay->addWidget(zendadres, 0, 2);
    tLay->addWidget(listbox1, 1, 0, 1, 3);
    tLay->addWidget(Label8, 2, 0, 1, 3);
    tLay->addWidget(Edit1, 3, 0);
    tLay->addWidget(Edit2, 3, 1);
    tLay->addWidget(Edit3, 3, 2);

    auto* lay = new QGridLayout(this);
    lay->setMenuBar(bar);
    lay->addWidget(adresbox, 0, 0);
    lay->addWidget(mailbox, 0, 1);
    lay->addWidget(knoppen, 1, 0, 1, 2);
    // The grid (expert mode, "Database") beside the navigation and the test button: with the
    // server settings and the test shown too, the window stays within a laptop's screen.
    lay->addWidget(Navigatie, 2, 0);
    lay->addWidget(testknop, 3, 0);
    lay->addWidget(DBGrid1, 2, 1, 2, 1);
    lay->addWidget(serverbox, 4, 0);
    lay->addWidget(testbox, 4, 1);

    // The window is sized as it opens for all that the menu, F12 and a new action can show (the
    // grid, the server settings, the test button, the function and the buttons of a new action):
    // showing one never resizes the window or moves a control.
    room::keep({functie, voegtoe, bewaarnieuw, annuleernieuw, leesgeg, laadadressen, DBGrid1, testknop, serverbox});

    // The address picker fills the controls by name.
    for (auto [w, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {groep, "groep"}, {adres, "adres"}, {naammodule, "naammodule"}, {functie, "functie"},
             {extraom, "extraom"}, {subject, "subject"}, {eadres, "eadres"}, {smtpserver, "smtpserver"},
             {smtppoort, "smtppoort"}, {smtpemail, "smtpemail"}, {Edit1, "Edit1"}, {Edit2, "Edit2"},
             {Edit3, "Edit3"}, {Label8, "Label8"}, {listbox1, "listbox1"}})
        w->setObjectName(QLatin1String(name));

    // Any typing in the mail fields enables saving and cancelling.
    connect(extraom, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { extraomChange(); }); });
    connect(subject, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { subjectChange(); }); });
    connect(eadres, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { eadresChange(); }); });

    // The settings of the project that is opened; never values of our own.
    connect(Table1, &TTable::opened, this, [this] { ui::guarded([this] { readSettings(); }); });

    // take removes the entry, so fromTest_ only holds mails still under way. Only test mails
    // report success. A failure goes to mailFailed, which decides what the installer sees.
    connect(client, &mail::MailClient::sent, this, [this](int id, const mail::Result& r) {
        const bool test = fromTest_.take(id);
        if (r.ok) {
            if (test)
                ui::showMessage(QStringLiteral("De test-e-mail is verzonden."));
            return;
        }
        ui::guarded([&] { mailFailed(r.reason, r.refused, r.serverLine, test); });
    });
    connect(client, &mail::MailClient::headersRead, this, [this](int, const mail::MailboxResult& r) {
        // Undoes the wait cursor set by Button2Click before any message can appear.
        QApplication::restoreOverrideCursor();
        ui::guarded([&] {
            if (!r.ok) {
                ui::warning(QStringLiteral("Het postvak kon niet gelezen worden: %1").arg(r.reason), ui::Ok);
                return;
            }
            headers_ = r.headers;
            if (r.count > 0)
                sound::playNotification();
            for (const mail::Header& h : headers_)
                listbox1->addItem(h.subject);
        });
    });
    // The window opens with the action read-only until Wijzigen.
    setEditing(false);
}

Tmail::~Tmail() = default;

// An empty name means no project. This happens without a main window, without a project name or
// when the project folder is missing. Callers then neither read nor write.
QString Tmail::settingsFile() const
{
    const Tmainform* m = forms().mainform;
    if (!m || m->projectnaam.isEmpty() || !dirExists(m->projectFolder()))
        return {};
    return m->projectFolder() + kSep + QStringLiteral("ProjSett.ini");
}

// Without a project, the fields keep what they hold.
void Tmail::readSettings()
{
    const QString file = settingsFile();
    if (file.isEmpty())
        return;
    const IniFile ini(file);
    for (const SettingKey& k : kSettings)
        (this->*k.field)->setText(ini.readString(kSection, QLatin1String(k.key)));
}

void Tmail::FormActivate()
{
    {
        // The function list is rebuilt without change signals and keeps the chosen function. An
        // unknown one falls back to index 0, Set.
        const QSignalBlocker block(functie);
        const QString keep = functie->currentText();
        functie->clear();
        functie->addItems({QStringLiteral("Set"), QStringLiteral("Reset"), QStringLiteral("Toggle")});
        functie->setCurrentIndex(std::max(0, functie->findText(keep)));
    }
    // Back from the address picker or another window, a new action or a change under way
    // keeps what the installer chose and typed: the record is loaded only when none is.
    if (!nieuweActie_ && !extraom->isEnabled())
        leesgegClick();
    extraom->setFocus();
    readSettings();
}

void Tmail::setEditing(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{extraom, subject, eadres, bewaar, annuleer, verwijder})
        w->setEnabled(on);
}

// loading_ is set while the fields are filled from the record. A stored function missing from the
// list is added first. An empty one finds no entry, so the box shows none, with index -1.
void Tmail::leesgegClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    auto text = [this](const char* name) { return Table1->FieldByName(QLatin1String(name)).AsString(); };
    loading_ = true;
    adres->setText(text("Adres"));
    groep->setText(text("Groep"));
    naammodule->setText(text("Naammodule"));
    const QString f = text("Functie");
    if (functie->findText(f) < 0 && !f.isEmpty())
        functie->addItem(f);
    functie->setCurrentIndex(functie->findText(f));
    extraom->setText(text("Extraom"));
    subject->setText(text("Subject"));
    eadres->setText(text("Eadres"));
    loading_ = false;
    wijzigen->setEnabled(true);
    verwijder->setEnabled(true);
}

void Tmail::wijzigenClick()
{
    setEditing(true);
    extraom->setFocus();
}

void Tmail::extraomChange()
{
    bewaar->setEnabled(true);
    annuleer->setEnabled(true);
}

// Group 0 to 15, address 0 to 255 and a recipient list that parses. For example, group "16" is
// refused with its reason, and the first failing check sets *reason.
bool Tmail::validAction(QString* reason) const
{
    bool okG = false, okA = false;
    const int g = groep->text().trimmed().toInt(&okG);
    const int a = adres->text().trimmed().toInt(&okA);
    if (!okG || g < 0 || g > 15) {
        *reason = QStringLiteral("De groep \"%1\" is geen getal van 0 tot 15.").arg(groep->text());
        return false;
    }
    if (!okA || a < 0 || a > 255) {
        *reason = QStringLiteral("Het adres \"%1\" is geen getal van 0 tot 255.").arg(adres->text());
        return false;
    }
    QString why;
    if (!mail::parseRecipients(eadres->text(), nullptr, &why)) {
        *reason = QStringLiteral("Het e-mail adres is niet bruikbaar: %1.").arg(why);
        return false;
    }
    return true;
}

void Tmail::bewaarnieuwClick()
{
    // A duplicate also ends the new action, as a save does.
    auto done = [this] {
        nieuweActie_ = false;
        bewaarnieuw->setVisible(false);
        voegtoe->setVisible(true);
    };
    QString reason;
    if (eadres->text().trimmed().isEmpty()) {
        ui::warning(QStringLiteral("Er is geen e-mail adres geselecteerd\nDe actie wordt niet bewaard"), ui::Ok);
        return;
    }
    if (!validAction(&reason)) {
        ui::warning(reason + QStringLiteral("\nDe actie wordt niet bewaard."), ui::Ok);
        return;
    }
    const TField fA = Table1->FieldByName(QStringLiteral("ADRES"));
    const TField fG = Table1->FieldByName(QStringLiteral("groep"));
    const TField fF = Table1->FieldByName(QStringLiteral("functie"));
    // The group and address are normalised through toInt, for example "007" gives "7", so they
    // compare with the stored text.
    const QString a = QString::number(adres->text().trimmed().toInt());
    const QString g = QString::number(groep->text().trimmed().toInt());
    // The duplicate check walks the whole table and moves its cursor. The Append below then adds
    // the new record.
    Table1->First();
    while (!Table1->Eof()) {
        if (fA.AsString() == a && fG.AsString() == g && fF.AsString() == functie->currentText()) {
            ui::warning(QStringLiteral("Dit adres, met deze functie zit reeds in de maillijst.\n"
                                       "U kan hetzelfde adres met dezelfde functie geen twee keer selecteren.\n"
                                       "Selecteer indien mogelijk een andere functie, of pas de vorige ingave aan."),
                        ui::Ok);
            done();
            return;
        }
        Table1->Next();
    }
    Table1->Append();
    Table1->FieldByName(QStringLiteral("Adres")).setAsInteger(a.toInt());
    Table1->FieldByName(QStringLiteral("Groep")).setAsInteger(g.toInt());
    Table1->FieldByName(QStringLiteral("Naammodule")).setAsString(naammodule->text());
    Table1->FieldByName(QStringLiteral("Functie")).setAsString(functie->currentText());
    Table1->FieldByName(QStringLiteral("Extraom")).setAsString(extraom->text());
    Table1->FieldByName(QStringLiteral("Subject")).setAsString(subject->text());
    Table1->FieldByName(QStringLiteral("Eadres")).setAsString(eadres->text());
    Table1->Post();
    done();
}

void Tmail::bewaarClick()
{
    if (eadres->text().isEmpty()) {
        ui::warning(QStringLiteral("Er is geen e-mail adres geselecteerd\nDe wijziging wordt niet bewaard"), ui::Ok);
        return;
    }
    QString reason;
    if (!validAction(&reason)) {
        ui::warning(reason + QStringLiteral("\nDe wijziging wordt niet bewaard."), ui::Ok);
        return;
    }
    // Every record with the same group, address and function is an occurrence of this action. All
    // of them are rewritten with the fields' values.
    const TField fA = Table1->FieldByName(QStringLiteral("ADRES"));
    const TField fG = Table1->FieldByName(QStringLiteral("groep"));
    const TField fF = Table1->FieldByName(QStringLiteral("functie"));
    const QString a = adres->text().trimmed();
    const QString g = groep->text().trimmed();
    const QString f = functie->currentText();
    QList<int> matching;
    Table1->First();
    while (!Table1->Eof()) {
        if (fA.AsString() == a && fG.AsString() == g && fF.AsString() == f)
            matching.append(Table1->RecNo());
        Table1->Next();
    }
    // Every record of the action is rewritten, or none of them (also after a crash).
    const QString failed = matching.isEmpty() ? QString() : TableTransaction::runAsOne({Table1}, [&](TableTransaction& change) {
        // The records are protected before the first edit, so the whole set can be restored as
        // one.
        change.protectRecords(Table1, matching);
        for (int recno : matching) {
            Table1->setRecNo(recno);
            Table1->Edit();
            fA.setAsInteger(a.toInt());
            fG.setAsInteger(g.toInt());
            Table1->FieldByName(QStringLiteral("Naammodule")).setAsString(naammodule->text());
            fF.setAsString(f);
            Table1->FieldByName(QStringLiteral("Extraom")).setAsString(extraom->text());
            Table1->FieldByName(QStringLiteral("Subject")).setAsString(subject->text());
            Table1->FieldByName(QStringLiteral("Eadres")).setAsString(eadres->text());
            Table1->Post();
        }
    });
    if (!failed.isEmpty()) {
        ui::warning(failed + QStringLiteral("\nEr werd niets gewijzigd."), ui::Ok);
        return;
    }
    setEditing(false);
}

void Tmail::annuleerClick()
{
    leesgegClick();
    setEditing(false);
}

// Deletes the current record, then loads whichever record the cursor is on afterwards.
void Tmail::verwijderClick()
{
    if (!Table1->Active() || Table1->IsEmpty())
        return;
    Table1->Delete();
    setEditing(false);
    leesgegClick();
}

void Tmail::voegtoeClick()
{
    // Keeps FormActivate from loading the current record over the values the picker brings back.
    nieuweActie_ = true;
    forms().kiesuitgang->request(117, QStringLiteral("REL"));
    voegtoe->setVisible(false);
    annuleernieuw->setVisible(true);
}

void Tmail::annuleernieuwClick()
{
    nieuweActie_ = false;
    voegtoe->setVisible(true);
    bewaarnieuw->setVisible(false);
    annuleernieuw->setVisible(false);
}

void Tmail::Image1Click()
{
    Table1->First();
    leesgegClick();
}

void Tmail::Image2Click()
{
    // The message comes after loading, once Prior has run into the start.
    Table1->Prior();
    leesgegClick();
    if (Table1->Bof())
        ui::messageDlg(QStringLiteral("Eerste adres is bereikt."), ui::Kind::Warning, ui::Ok);
}

void Tmail::Image3Click()
{
    Table1->Next();
    leesgegClick();
    if (Table1->Eof())
        ui::messageDlg(QStringLiteral("Laatste adres is bereikt."), ui::Kind::Warning, ui::Ok);
}

void Tmail::Image4Click()
{
    Table1->Last();
    leesgegClick();
}

void Tmail::Database1Click()
{
    DBGrid1->setVisible(!DBGrid1->isVisible());
    Database1->setChecked(DBGrid1->isVisible());
}

void Tmail::Serverinstellingen1Click()
{
    serverbox->setVisible(!serverbox->isVisible());
    Serverinstellingen1->setChecked(serverbox->isVisible());
}

// The keys are written in table order. The first failing write stops with an error, and the keys
// written before it stay written.
void Tmail::BitBtn1Click()
{
    serverbox->setVisible(false);
    Serverinstellingen1->setChecked(false);
    const QString file = settingsFile();
    if (file.isEmpty()) {
        ui::warning(QStringLiteral("Er is geen project geopend.\nDe serverinstellingen worden niet bewaard."), ui::Ok);
        return;
    }
    IniFile ini(file);
    for (const SettingKey& k : kSettings) {
        if (!ini.writeString(kSection, QLatin1String(k.key), (this->*k.field)->text())) {
            ui::error(QStringLiteral("De serverinstellingen konden niet bewaard worden in %1.").arg(file));
            return;
        }
    }
}

void Tmail::testzenden1Click()
{
    testknop->setVisible(!testknop->isVisible());
    testzenden1->setChecked(testknop->isVisible());
}

// Shows every expert control at once. Nothing here hides them again.
void Tmail::ExpertmodeaanClick()
{
    for (QWidget* w : std::initializer_list<QWidget*>{DBGrid1, leesgeg, laadadressen, testknop, functie, voegtoe,
                                                      bewaarnieuw, serverbox, bewaar, annuleer, verwijder,
                                                      wijzigen, Image1, Image2, Image3, Image4, eadres})
        w->setVisible(true);
}

void Tmail::laadadressenClick()
{
    bewaar->setEnabled(false);
    annuleer->setEnabled(false);
}

void Tmail::monitorLine(const QString& line)
{
    if (TTestadaptor* mon = forms().Testadaptor)
        mon->asciicodes->addItem(line);
}

// The monitor always gets the reason. A server refusal beeps short and shows the server's line in
// every case. Any other failure beeps longer and shows a dialog only for a test.
void Tmail::mailFailed(const QString& reason, bool refused, const QString& serverLine, bool fromTest)
{
    monitorLine(QStringLiteral("Mail niet verzonden: ") + reason);
    if (refused) {
        sound::beep(300, 500);
        ui::messageDlg(serverLine, ui::Kind::Error, ui::Ok);
        return;
    }
    sound::beep(300, 1000);
    if (fromTest)
        ui::warning(QStringLiteral("Mail niet verzonden: ") + reason, ui::Ok);
}

// send uses nextId_ and raises it only when a mail reaches the client. For example, with nextId_
// at 5 a sent test uses id 5 and leaves 6, so fromTest_[5] marks it for the sent handler.
void Tmail::testzendClick()
{
    // The same mail as a Pager telegram sends; the outcome is shown, also when no mail goes out.
    const int before = nextId_;
    send(true);
    if (nextId_ != before)
        fromTest_[before] = true;
}

void Tmail::zendClick()
{
    send(false);
}

// Checked in order: blocking, the port, the server, the sender address, the recipients and the
// limiter. The first failure returns before anything reaches the client.
void Tmail::send(bool fromTest)
{
    if (Verzendenblokkeren1->isChecked()) {
        if (fromTest)
            ui::warning(QStringLiteral("Mail niet verzonden: het verzenden is geblokkeerd (menu \"Verzenden blokkeren\")."),
                        ui::Ok);
        return;
    }
    const QString g = groep->text().trimmed();
    const QString a = adres->text().trimmed();
    const int port = portOf(smtppoort->text());
    if (port == 0) {
        const QString why = QStringLiteral("de poort \"%1\" van de uitgaande server is geen nummer van 1 tot 65535")
                                .arg(smtppoort->text());
        monitorLine(QStringLiteral("Mail niet verzonden: ") + why);
        ui::warning(QStringLiteral("De e-mail wordt niet verzonden:\n") + why + u'.', ui::Ok);
        return;
    }
    QString why;
    QStringList to;
    if (smtpserver->text().trimmed().isEmpty())
        why = QStringLiteral("er is geen uitgaande server ingesteld");
    else if (!mail::parseRecipients(smtpemail->text(), nullptr, &why))
        why = QStringLiteral("het uitgaand e-mail adres is niet bruikbaar (%1)").arg(why);
    else if (!mail::parseRecipients(eadres->text(), &to, &why))
        why = QStringLiteral("de ontvanger is niet bruikbaar (%1)").arg(why);
    if (!why.isEmpty()) {
        mailFailed(why, false, {}, fromTest);
        return;
    }
    // The limit is kept per group and address, as in "3/17". It takes the current time and the
    // number of mails the client still has pending.
    if (!limiter_.allow(g + u'/' + a, clock::now(), client->pending(), &why)) {
        monitorLine(QStringLiteral("Mail niet verzonden (limiet): PAGER %1, %2").arg(g, a));
        if (fromTest)
            ui::warning(QStringLiteral("Mail niet verzonden: ") + why + u'.', ui::Ok);
        return;
    }
    mail::Server server{smtpserver->text().trimmed(), port, smtpemail->text().trimmed(), smtppasw->text()};
    mail::Message message{smtpemail->text().trimmed(), to, subject->text(),
                          maildata::bodyLines(groep->text(), adres->text(), naammodule->text(), extraom->text())};
    client->send(nextId_++, server, message);
}

// The list and headers are emptied first, so a failed read leaves nothing from an earlier one. The
// id comes from the same counter as the mails.
void Tmail::Button2Click()
{
    listbox1->clear();
    headers_.clear();
    const int port = portOf(pop3poort->text());
    if (pop3server->text().trimmed().isEmpty() || port == 0) {
        ui::warning(QStringLiteral("Vul eerst de inkomende server en een poort van 1 tot 65535 in bij de serverinstellingen."),
                    ui::Ok);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    client->readHeaders(nextId_++, {pop3server->text().trimmed(), port, pop3gebruiker->text().trimmed(), pop3pasw->text()});
}

void Tmail::Button3Click()
{
    // Label8 shows each subject as it is read, or "A" for an empty one. Only an allowed sender
    // with a subject that parses leads to a telegram.
    for (const mail::Header& h : headers_) {
        Label8->setText(h.subject.isEmpty() ? QStringLiteral("A") : h.subject);
        if (!maildata::allowedSender(h.from, afzenders->text()))
            continue;
        const auto cmd = maildata::parseSubject(h.subject);
        if (!cmd)
            continue;
        Edit1->setText(cmd->function);
        Edit2->setText(cmd->group);
        Edit3->setText(cmd->address);
        zendadresClick();
    }
}

void Tmail::zendadresClick()
{
    QString reason;
    // Nothing goes on the bus unless all three parts make a telegram. MonleegClick runs before the
    // telegram is put in the send buffer.
    const auto telegram = maildata::commandTelegram(Edit1->text(), Edit2->text(), Edit3->text(), &reason);
    if (!telegram) {
        ui::warning(QStringLiteral("Er wordt niets verzonden: %1.").arg(reason), ui::Ok);
        return;
    }
    Tmainform* m = forms().mainform;
    m->MonleegClick();
    m->zendbuffer = *telegram;
    m->SendrClick();
}

} // namespace vtl
