// The small windows of the program as the installer's hand meets them: the contact page from
// "Help > About...", the tips page that the settings window's confirmation shows, the picture
// migration and the e-mail actions from the start menu. Each is opened the way its caller opens
// it, filled by typing, its buttons pressed, and what reaches the files, the shell or a local
// SMTP peer is read back.
#include "gateway_fixture.h"
#include "hand.h"

#include "addresses/kiesuitgang.h"
#include "app/contact.h"
#include "app/mail.h"
#include "app/menu1.h"
#include "app/migratie.h"
#include "app/pctouch.h"
#include "app/readme.h"
#include "platform/inifile.h"
#include "platform/shell.h"
#include "testpaths.h"
#include "windowfit.h"
#include "touch/toeg_scre_data.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <iostream>

namespace bustest {
namespace {

// An SMTP peer on the loopback that accepts every mail and keeps what it was given.
class ToolWindowsSmtpPeer : public QTcpServer {
public:
    struct Mail {
        QString from;
        QStringList rcpt;
        QString data;
    };
    QList<Mail> mails;

    ToolWindowsSmtpPeer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) {
                auto mail = std::make_shared<Mail>();
                auto inData = std::make_shared<bool>(false);
                s->write("220 proef ESMTP\r\n");
                connect(s, &QTcpSocket::readyRead, s, [this, s, mail, inData] {
                    while (s->canReadLine()) {
                        const QByteArray line = s->readLine();
                        if (*inData) {
                            if (line == ".\r\n") {
                                *inData = false;
                                mails.append(*mail);
                                s->write("250 OK\r\n");
                            } else {
                                mail->data += QString::fromUtf8(line);
                            }
                            continue;
                        }
                        const QByteArray cmd = line.trimmed();
                        const QByteArray upper = cmd.toUpper();
                        if (upper.startsWith("EHLO") || upper.startsWith("HELO")) {
                            s->write("250 proef\r\n");
                        } else if (upper.startsWith("MAIL FROM:")) {
                            mail->from = QString::fromUtf8(cmd.mid(10)).trimmed();
                            s->write("250 OK\r\n");
                        } else if (upper.startsWith("RCPT TO:")) {
                            mail->rcpt << QString::fromUtf8(cmd.mid(8)).trimmed();
                            s->write("250 OK\r\n");
                        } else if (upper == "DATA") {
                            *inData = true;
                            s->write("354 Ga je gang\r\n");
                        } else if (upper == "QUIT") {
                            s->write("221 Tot ziens\r\n");
                            s->disconnectFromHost();
                        } else {
                            s->write("250 OK\r\n");
                        }
                    }
                });
            }
        });
    }
};

class ToolWindowsHand : public GatewayFixture {
protected:
    void SetUp() override
    {
        GatewayFixture::SetUp();
        shell::setBackend(&shellRec);
        cwd_ = QDir::currentPath();
        ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/prog")));
        for (const char* name : {"versie.dbf", "ascii.dbf"})
            ASSERT_TRUE(QFile::copy(testpaths::binary("/") + QLatin1String(name),
                                    dir.path() + QStringLiteral("/prog/") + QLatin1String(name)));
        Tmainform::setProgramFolderOverride(dir.path() + QStringLiteral("/prog"));
        m->eersteactivering = 0;
        m->programmamap = dir.path() + QStringLiteral("/prog/");
        for (const TableSchema* s : {&schemaGraftree(), &schemaGrafTouch()})
            ASSERT_TRUE(writeEmptyTable(*s, projectFile(QString::fromLatin1(s->fileName))));
        m->tabelopenen(forms().grafoutputs->Table2);
        m->tabelopenen(forms().toeg_scre_data->Table1);
    }

    void TearDown() override
    {
        ui::setBackend(&ui.get());
        GatewayFixture::TearDown();
        shell::setBackend(nullptr);
        Tmainform::setProgramFolderOverride(QString());
        QDir::setCurrent(cwd_);
    }
    ::testing::AssertionResult startMenu(QLabel* subMenu, QLabel* entry)
    {
        return handtest::openFromStartMenu(m, subMenu, entry);
    }

    // "Bestand > Configuratiescherm" and "OK" pressed by hand; the question about the picture
    // locations gets `migrate`.
    ::testing::AssertionResult confirmSettings(int migrate)
    {
        bool confirmed = false;
        ui->answers = {migrate};
        ui->onModal = [&](QWidget* w) {
            if (w != cfg)
                return 0;
            EXPECT_TRUE(hand::activate(cfg));
            EXPECT_TRUE(hand::click(cfg->bewaren));
            confirmed = true;
            return 0;
        };
        m->show();
        auto ok = hand::menuItem(m->menuBar(), m->Configuratiescherm);
        ui->onModal = nullptr;
        if (!ok)
            return ok;
        if (!confirmed)
            return ::testing::AssertionFailure() << "the settings window did not open";
        return ::testing::AssertionSuccess();
    }

    // The point of a link label where its text is drawn: a person clicks the words, not the
    // empty rest of the line.
    static QPoint onLinkText(QLabel* l)
    {
        const QRect r = l->contentsRect();
        const int w = l->fontMetrics().horizontalAdvance(QTextDocumentFragment::fromHtml(l->text()).toPlainText());
        const int left = l->alignment() & Qt::AlignHCenter ? r.center().x() - w / 2
                         : l->alignment() & Qt::AlignRight ? r.right() - w
                                                           : r.left() + l->margin() + l->indent();
        return QPoint(left + std::min(w / 2, 10), r.center().y());
    }

    static int countContaining(const QStringList& texts, const QString& part)
    {
        int n = 0;
        for (const QString& t : texts)
            n += t.contains(part) ? 1 : 0;
        return n;
    }

    QString settingsFile() const { return projectFile(QStringLiteral("ProjSett.ini")); }

    // One field of every row of a project table, as an independent dBASE reader sees it.
    QStringList dbfColumn(const QString& file, const char* field)
    {
        const QString script = QStringLiteral(
            "import sys, json\nfrom dbfread import DBF\n"
            "f = sys.argv[2].lower()\n"
            "print(json.dumps([str({k.lower(): v for k, v in r.items()}[f]) for r in DBF(sys.argv[1], "
            "encoding='cp1252')]))\n");
        int code = -1;
        const QByteArray out = testutil::runPython(script, {file, QLatin1String(field)}, &code);
        EXPECT_EQ(code, 0) << file.toStdString();
        QStringList l;
        for (const QJsonValue& v : QJsonDocument::fromJson(out).array())
            l << v.toString();
        return l;
    }

    shell::Recorder shellRec;
    QString cwd_;
};

// "Help > &About..." shows the contact page modally through its real event loop: it names the
// program's version, a click on the maker's e-mail address opens a mail to it, and "OK" ends it.
TEST_F(ToolWindowsHand, ContactPageFromTheHelpMenuShowsTheVersionMailsAndCloses)
{
    TContact* c = forms().Contact;
    ui::setBackend(nullptr);
    QString version;
    QString linkFailure;
    {
        hand::Answer ok(QStringLiteral("OK"));
        ok.whileOpen = [&](QWidget* box) {
            if (box != c) {
                linkFailure = QStringLiteral("another window is modal: ") + hand::describe(box);
                return;
            }
            version = c->versie->text();
            if (auto r = hand::clickAt(c->Label2, onLinkText(c->Label2)); !r)
                linkFailure = QString::fromStdString(r.message());
        };
        m->show();
        ASSERT_TRUE(hand::menuItem(m->menuBar(), m->About1));
        ASSERT_TRUE(hand::waitFor([&] { return ok.answered() && !c->isVisible(); }));
        EXPECT_TRUE(ok.failure().isEmpty()) << ok.failure().toStdString();
    }
    ui::setBackend(&ui.get());
    EXPECT_TRUE(linkFailure.isEmpty()) << linkFailure.toStdString();
    EXPECT_EQ(version, QStringLiteral("Versie ") + m->programmaversie);
    ASSERT_EQ(shellRec.requests.size(), 1);
    EXPECT_EQ(shellRec.requests[0].type, shell::Request::Mail);
    EXPECT_TRUE(shellRec.requests[0].target.startsWith(QStringLiteral("mailto:"))) << shellRec.requests[0].target.toStdString();
    EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The settings window's "OK" shows the tips page of a project that has not declined it; the
// installer ticks "Deze informatie de volgende keer niet meer weergeven." and closes it: the
// project remembers that at this version, and the next confirmation shows no tips.
TEST_F(ToolWindowsHand, TipsShownBySettingsAreDeclinedByHandAndStayAway)
{
    Treadme* r = forms().readme;
    ASSERT_TRUE(confirmSettings(ui::No));
    ASSERT_TRUE(hand::waitFor([r] { return r->isVisible(); }));
    ASSERT_TRUE(hand::activate(r));
    // The picture opens the list of changes, maximised.
    ASSERT_TRUE(hand::click(r->Image2));
    ASSERT_EQ(shellRec.requests.size(), 1);
    EXPECT_EQ(shellRec.requests[0].target, m->programmamap + QStringLiteral("nieuwesoft.htm"));
    EXPECT_EQ(shellRec.requests[0].show, shell::Show::Maximized);
    ASSERT_TRUE(hand::activate(r));
    ASSERT_TRUE(hand::click(r->CheckBox1));
    ASSERT_TRUE(hand::click(r->BitBtn1));
    EXPECT_FALSE(r->isVisible());
    const IniFile ps(settingsFile());
    EXPECT_EQ(ps.readString(QStringLiteral("Tips"), QStringLiteral("Trics")), QStringLiteral("1"));
    EXPECT_EQ(ps.readString(QStringLiteral("Tips"), QStringLiteral("vernr")), m->programmaversie);

    ASSERT_TRUE(confirmSettings(ui::No));
    EXPECT_FALSE(r->isVisible());
}

// The tips page that the settings' "OK" shows is an ordinary window with a frame and a close
// box, lies wholly inside the work area (not under the task bar), and "Sluiten" is reached by a
// click where it is drawn, on a laptop screen and on a 1280x1024 one.
TEST_F(ToolWindowsHand, TipsOpenFramedInsideTheWorkAreaAndCloseByHand)
{
    if (!windowfit::screenIs(1280, 984)) {
        EXPECT_TRUE(windowfit::runOnScreen(1280, 984));
    }
    Treadme* r = forms().readme;
    ASSERT_TRUE(confirmSettings(ui::No));
    ASSERT_TRUE(hand::waitFor([r] { return r->isVisible(); }));
    windowfit::settled(r);
    EXPECT_FALSE(r->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(r->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(windowfit::frameFits(r));
    const QRect area = r->screen()->availableGeometry();
    // With a window manager's title bar and borders around it.
    const QRect framed = windowfit::framed(r) ? r->frameGeometry()
                                               : r->frameGeometry().adjusted(0, 0, windowfit::kFrameWidth,
                                                                             windowfit::kFrameHeight);
    EXPECT_TRUE(area.contains(framed)) << framed.x() << "," << framed.y() << " " << framed.width() << "x"
                                       << framed.height();
    EXPECT_TRUE(windowfit::inViewUnscrolled(r->BitBtn1));
    // The program's menu strip along an edge of the work area stays in front: the tips lie clear
    // of it.
    Tmenu1* strip = forms().menu1;
    ASSERT_TRUE(strip->isVisible());
    EXPECT_FALSE(strip->frameGeometry().intersects(framed))
        << "the menu strip at " << strip->frameGeometry().y() << " covers the tips' bottom at " << framed.bottom();
    windowfit::report(r, QStringLiteral("na OK"));
    ASSERT_TRUE(hand::activate(r));
    ASSERT_TRUE(hand::click(r->BitBtn1));
    EXPECT_FALSE(r->isVisible());
}

// The settings window through its real modal loop, "OK" pressed by hand: the tips page and the
// menu bar that the confirmation shows are ordinary windows once the settings window has gone.
// The tips close by hand, and the main window and the menu bar's start button take clicks.
TEST_F(ToolWindowsHand, TipsAfterTheRealSettingsWindowLeaveEveryWindowUsable)
{
    testutil::writeFile(settingsFile(), "[Pics]\r\nconvert=1\r\n");
    Treadme* r = forms().readme;
    ui::setBackend(nullptr);
    {
        hand::Answer ok(QStringLiteral("OK"));
        m->show();
        ASSERT_TRUE(hand::menuItem(m->menuBar(), m->Configuratiescherm));
        ASSERT_TRUE(hand::waitFor([&] { return ok.answered() && !cfg->isVisible(); }));
        EXPECT_TRUE(ok.failure().isEmpty()) << ok.failure().toStdString();
    }
    ui::setBackend(&ui.get());
    ASSERT_TRUE(r->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << hand::describe(QApplication::activeModalWidget()).toStdString();
    ASSERT_TRUE(hand::activate(r));
    ASSERT_TRUE(hand::click(r->BitBtn1));
    EXPECT_FALSE(r->isVisible());
    ASSERT_TRUE(hand::activate(m));
    QMenuBar* bar = m->menuBar();
    ASSERT_TRUE(hand::clickAt(bar, bar->actionGeometry(bar->actions().first()).center()));
    QMenu* first = bar->actions().first()->menu();
    ASSERT_TRUE(hand::waitFor([first] { return first->isVisible(); }));
    first->hide();
    Tmenu1* strip = forms().menu1;
    ASSERT_TRUE(strip->isVisible());
    ASSERT_TRUE(hand::activate(strip));
    ASSERT_TRUE(hand::click(strip->start));
    EXPECT_TRUE(m->GroupBox7->isVisible());
}

// With the PC touch panel's lock ticked, "OK" of the real settings window ends it on the touch
// panel: the panel is shown while the settings window closes, and stays an ordinary window that
// takes clicks once the settings window has gone.
TEST_F(ToolWindowsHand, LockedSettingsEndOnAPcTouchPanelThatTakesClicks)
{
    testutil::writeFile(settingsFile(), "[Pics]\r\nconvert=1\r\n");
    ASSERT_TRUE(IniFile(m->programmamap + QStringLiteral("vtl.ini"))
                    .writeInteger(QStringLiteral("graphscreens"), QStringLiteral("pctouch"), 1));
    TPCTouch* p = forms().PCTouch;
    ui::setBackend(nullptr);
    {
        hand::Answer ok(QStringLiteral("OK"));
        m->show();
        ASSERT_TRUE(hand::menuItem(m->menuBar(), m->Configuratiescherm));
        ASSERT_TRUE(hand::waitFor([&] { return ok.answered() && !cfg->isVisible(); }));
        EXPECT_TRUE(ok.failure().isEmpty()) << ok.failure().toStdString();
    }
    ui::setBackend(&ui.get());
    ASSERT_TRUE(p->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << hand::describe(QApplication::activeModalWidget()).toStdString();
    EXPECT_EQ(p->windowModality(), Qt::NonModal);
    ASSERT_TRUE(hand::click(p->aanpassen));
    ASSERT_TRUE(hand::activate(m));
}

// "Softwarefuncties ... > Migratie oplossingen": "Tekeningen aan project koppelen" strips the
// folders from the picture names of the project's tables; "Standaardtekeningen overnemen", all
// deselected, two pictures ticked and "Kopieer alle geselecteerde bestanden" copies just those
// into the project's pictures folder, leaving a picture that is already there as it was.
TEST_F(ToolWindowsHand, MigrationFromTheStartMenuStripsFoldersAndCopiesTheTickedPictures)
{
    TTable* outputs = forms().conf_lamp->Table1;
    outputs->Append();
    outputs->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Keuken"));
    outputs->FieldByName(QStringLiteral("Groep")).setAsInteger(1);
    outputs->FieldByName(QStringLiteral("Adres")).setAsInteger(12);
    outputs->FieldByName(QStringLiteral("Versie")).setAsString(QStringLiteral("Y_1.7"));
    outputs->FieldByName(QStringLiteral("Rubriek8")).setAsString(QStringLiteral("C:\\Oud\\tekeningen\\keuken.bmp"));
    outputs->Post();
    TTable* grafout = forms().grafoutputs->Table1;
    grafout->Append();
    grafout->FieldByName(QStringLiteral("glyphon")).setAsString(QStringLiteral("D:\\pics\\aan.bmp"));
    grafout->FieldByName(QStringLiteral("glyphoff")).setAsString(QStringLiteral("uit.bmp"));
    grafout->Post();
    TTable* tree = forms().grafoutputs->Table2;
    tree->Append();
    tree->FieldByName(QStringLiteral("tekening")).setAsString(QStringLiteral("C:\\plan\\gelijkvloers.bmp"));
    tree->Post();
    TTable* touch = forms().toeg_scre_data->Table1;
    touch->Append();
    touch->FieldByName(QStringLiteral("tekening")).setAsString(QStringLiteral("E:/scherm/welkom.bmp"));
    touch->Post();
    for (const char* pic : {"picture/afb/dimmer.bmp", "picture/afb/klok.bmp", "picture/schermen/scherm1.bmp"}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(m->programmamap + QLatin1String(pic)).path()));
        testutil::writeFile(m->programmamap + QLatin1String(pic), QByteArray("standaard ") + pic);
    }
    // The project's pictures folder already holds its own scherm1.bmp.
    ASSERT_TRUE(QDir().mkpath(projectFolder() + QStringLiteral("/Schermen")));
    testutil::writeFile(projectFolder() + QStringLiteral("/Schermen/scherm1.bmp"), "eigen scherm");

    ASSERT_TRUE(confirmSettings(ui::No));   // the program's start: the settings confirmed
    forms().readme->Close();
    ui->messages.clear();
    Tmigratie* g = forms().migratie;
    ASSERT_TRUE(startMenu(m->Label2, m->Label13));
    ASSERT_TRUE(hand::waitFor([g] { return g->isVisible(); }));
    ASSERT_TRUE(hand::click(g->tekeningen));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join(u'|').toStdString();
    EXPECT_EQ(dbfColumn(projectFile(QStringLiteral("outputs.dbf")), "rubriek8"), QStringList{"keuken.bmp"});
    EXPECT_EQ(dbfColumn(projectFile(QStringLiteral("grafout.dbf")), "glyphon"), QStringList{"aan.bmp"});
    EXPECT_EQ(dbfColumn(projectFile(QStringLiteral("grafout.dbf")), "glyphoff"), QStringList{"uit.bmp"});
    EXPECT_EQ(dbfColumn(projectFile(QStringLiteral("graftree.dbf")), "tekening"), QStringList{"gelijkvloers.bmp"});
    EXPECT_EQ(dbfColumn(projectFile(QStringLiteral("graf_touch.dbf")), "tekening"), QStringList{"welkom.bmp"});

    ASSERT_TRUE(hand::click(g->overnemen));
    ASSERT_TRUE(g->kopieerbox->isVisible());
    EXPECT_EQ(toNative(g->standtek->text()), withTrailingSep(projectFolder() + QStringLiteral("/Schermen")));
    ASSERT_TRUE(hand::click(g->Button3));
    for (QCheckBox* box : g->afbeeldingen) {
        if (box->text() == QLatin1String("dimmer.bmp") || box->text() == QLatin1String("scherm1.bmp")) {
            ASSERT_TRUE(hand::click(box));
        }
    }
    ASSERT_TRUE(hand::click(g->kopieer));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join(u'|').toStdString();
    const QString target = projectFolder() + QStringLiteral("/Schermen/");
    EXPECT_EQ(testutil::readFile(target + QStringLiteral("dimmer.bmp")), QByteArray("standaard picture/afb/dimmer.bmp"));
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("klok.bmp")));
    EXPECT_EQ(testutil::readFile(target + QStringLiteral("scherm1.bmp")), QByteArray("eigen scherm"));
}

// The settings window's "OK" on a project whose picture names were never migrated asks; Yes
// strips the folders, copies every standard picture that the project lacks and remembers it:
// the next "OK" asks no more.
TEST_F(ToolWindowsHand, SettingsConfirmationMigratesAProjectOnce)
{
    TTable* outputs = forms().conf_lamp->Table1;
    outputs->Append();
    outputs->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Keuken"));
    outputs->FieldByName(QStringLiteral("Groep")).setAsInteger(1);
    outputs->FieldByName(QStringLiteral("Adres")).setAsInteger(12);
    outputs->FieldByName(QStringLiteral("Versie")).setAsString(QStringLiteral("Y_1.7"));
    outputs->FieldByName(QStringLiteral("Rubriek8")).setAsString(QStringLiteral("C:\\Oud\\keuken.bmp"));
    outputs->Post();
    for (const char* pic : {"picture/afb/dimmer.bmp", "picture/schermen/klokscherm.bmp"}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(m->programmamap + QLatin1String(pic)).path()));
        testutil::writeFile(m->programmamap + QLatin1String(pic), QByteArray("standaard ") + pic);
    }
    ASSERT_TRUE(confirmSettings(ui::Yes));
    EXPECT_EQ(countContaining(ui->texts(), QStringLiteral("Uw bestandslocaties voor tekeningen moeten aangepast worden.")), 1);
    EXPECT_EQ(dbfColumn(projectFile(QStringLiteral("outputs.dbf")), "rubriek8"), QStringList{"keuken.bmp"});
    const QString target = projectFolder() + QStringLiteral("/Schermen/");
    EXPECT_EQ(testutil::readFile(target + QStringLiteral("dimmer.bmp")), QByteArray("standaard picture/afb/dimmer.bmp"));
    EXPECT_EQ(testutil::readFile(target + QStringLiteral("klokscherm.bmp")),
              QByteArray("standaard picture/schermen/klokscherm.bmp"));
    EXPECT_FALSE(forms().migratie->isVisible());
    EXPECT_EQ(IniFile(settingsFile()).readString(QStringLiteral("Pics"), QStringLiteral("convert")), QStringLiteral("1"));

    ui->messages.clear();
    ASSERT_TRUE(confirmSettings(ui::Yes));
    EXPECT_EQ(countContaining(ui->texts(), QStringLiteral("Uw bestandslocaties")), 0);
}

// "Softwarefuncties ... > E-mails linken": the installer sets the outgoing server by hand and
// closes the box (the project keeps it), finds a new action's address in the address picker,
// types its mail, saves it in expert mode (F12) and sends a test: mail.dbf holds the action,
// the mail reaches the local SMTP peer, and a Pager telegram of that address mails it again.
TEST_F(ToolWindowsHand, MailActionComposedByHandIsStoredAndMailed)
{
    ToolWindowsSmtpPeer smtp;
    ASSERT_TRUE(smtp.listen(QHostAddress::LocalHost, 0));
    TTable* outputs = forms().conf_lamp->Table1;
    outputs->Append();
    outputs->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Keuken"));
    outputs->FieldByName(QStringLiteral("Groep")).setAsInteger(1);
    outputs->FieldByName(QStringLiteral("Adres")).setAsInteger(12);
    outputs->FieldByName(QStringLiteral("Versie")).setAsString(QStringLiteral("Y_1.7"));
    outputs->Post();
    Tmail* w = forms().mail;
    // An action the project has already: the window shows it when it opens.
    TTable* t = w->Table1;
    t->Append();
    t->FieldByName(QStringLiteral("Adres")).setAsInteger(13);
    t->FieldByName(QStringLiteral("Groep")).setAsInteger(1);
    t->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Gang"));
    t->FieldByName(QStringLiteral("Functie")).setAsString(QStringLiteral("Set"));
    t->FieldByName(QStringLiteral("Eadres")).setAsString(QStringLiteral("gang@example.org"));
    t->Post();

    ASSERT_TRUE(startMenu(m->Label2, m->Label10));
    ASSERT_TRUE(hand::waitFor([w] { return w->isVisible(); }));
    EXPECT_EQ(w->naammodule->text(), QStringLiteral("Gang"));
    QMenuBar* bar = w->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);

    // The server, typed and kept.
    ASSERT_TRUE(hand::menuItem(bar, w->Serverinstellingen1));
    ASSERT_TRUE(w->serverbox->isVisible());
    ASSERT_TRUE(hand::retype(w->smtpserver, QStringLiteral("127.0.0.1")));
    ASSERT_TRUE(hand::retype(w->smtppoort, QString::number(smtp.serverPort())));
    ASSERT_TRUE(hand::retype(w->smtpemail, QStringLiteral("vtl@example.org")));
    ASSERT_TRUE(hand::click(w->BitBtn1));
    EXPECT_FALSE(w->serverbox->isVisible());
    {
        const IniFile ps(settingsFile());
        EXPECT_EQ(ps.readString(QStringLiteral("Email"), QStringLiteral("server")), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(ps.readString(QStringLiteral("Email"), QStringLiteral("poort")), QString::number(smtp.serverPort()));
        EXPECT_EQ(ps.readString(QStringLiteral("Email"), QStringLiteral("email")), QStringLiteral("vtl@example.org"));
    }

    // The new action's address from the picker.
    ASSERT_TRUE(hand::click(w->voegtoe));
    Tkiesuitgang* p = forms().kiesuitgang;
    ASSERT_TRUE(hand::waitFor([p] { return p->isVisible(); }));
    int row = -1;
    for (int i = 0; i < p->uitgangenlijst->count(); ++i)
        if (p->uitgangenlijst->item(i)->text().startsWith(QStringLiteral("1,  12,  Keuken")))
            row = i;
    ASSERT_GE(row, 0);
    ASSERT_TRUE(hand::clickCell(p->uitgangenlijst, row));
    ASSERT_TRUE(hand::waitFor([p] { return !p->isVisible(); }));
    ASSERT_TRUE(hand::activate(w));
    EXPECT_EQ(w->naammodule->text(), QStringLiteral("Keuken"));
    EXPECT_EQ(w->groep->text(), QStringLiteral("1"));
    EXPECT_EQ(w->adres->text(), QStringLiteral("12"));

    // Its mail typed, saved in expert mode.
    ASSERT_TRUE(hand::click(w->wijzigen));
    ASSERT_TRUE(hand::retype(w->extraom, QStringLiteral("Deur open")));
    ASSERT_TRUE(hand::retype(w->subject, QStringLiteral("Alarm keuken")));
    ASSERT_TRUE(hand::retype(w->eadres, QStringLiteral("klant@example.org")));
    ASSERT_TRUE(hand::key(Qt::Key_F12));
    ASSERT_TRUE(w->bewaarnieuw->isVisible());
    ASSERT_TRUE(w->testknop->isVisible());
    // Everything expert mode shows still fits a laptop's screen, nothing lying over a button.
    QApplication::processEvents();
    EXPECT_LE(w->height() + 36, 760);
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        if (b->isVisibleTo(w)) {
            EXPECT_TRUE(hand::onTop(b));
        }
    }
    ASSERT_TRUE(hand::click(w->bewaarnieuw));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join(u'|').toStdString();
    EXPECT_EQ(dbfColumn(projectFile(QStringLiteral("mail.dbf")), "naammodule"), (QStringList{"Gang", "Keuken"}));
    EXPECT_EQ(dbfColumn(projectFile(QStringLiteral("mail.dbf")), "adres"), (QStringList{"13", "12"}));
    EXPECT_EQ(dbfColumn(projectFile(QStringLiteral("mail.dbf")), "subject"), (QStringList{"", "Alarm keuken"}));
    EXPECT_EQ(dbfColumn(projectFile(QStringLiteral("mail.dbf")), "eadres"),
              (QStringList{"gang@example.org", "klant@example.org"}));

    // The test mail of the fields (expert mode shows its button).
    ASSERT_TRUE(hand::click(w->testknop));
    ASSERT_TRUE(hand::waitFor([&] { return smtp.mails.size() == 1 && w->client->pending() == 0; }));
    EXPECT_EQ(ui->texts(), QStringList{QStringLiteral("De test-e-mail is verzonden.")});
    const ToolWindowsSmtpPeer::Mail& test = smtp.mails[0];
    EXPECT_TRUE(test.from.startsWith(QStringLiteral("<vtl@example.org>"))) << test.from.toStdString();
    EXPECT_EQ(test.rcpt, QStringList{QStringLiteral("<klant@example.org>")});
    EXPECT_TRUE(test.data.contains(QStringLiteral("Subject: Alarm keuken"))) << test.data.toStdString();
    EXPECT_TRUE(test.data.contains(QStringLiteral("PAGER 1, 12, Keuken,"))) << test.data.toStdString();
    EXPECT_TRUE(test.data.contains(QStringLiteral("Deur open"))) << test.data.toStdString();

    // A Pager telegram of group 1 address 12, later: the stored action mails again.
    clock::setFakeNow(clock::now().addSecs(3600));
    answer(hex("0CC1"));
    ASSERT_TRUE(hand::waitFor([&] { return smtp.mails.size() == 2 && w->client->pending() == 0; }));
    EXPECT_EQ(smtp.mails[1].rcpt, QStringList{QStringLiteral("<klant@example.org>")});
    EXPECT_TRUE(smtp.mails[1].data.contains(QStringLiteral("PAGER 1, 12, Keuken,")));
}

// "Database" shows the actions' grid: a click on a row loads that action, and the navigation
// buttons move the grid's row with the action shown (the grid and the table are one cursor).
TEST_F(ToolWindowsHand, MailGridAndNavigationMoveAsOneCursor)
{
    Tmail* w = forms().mail;
    TTable* t = w->Table1;
    for (int a : {13, 14, 15}) {
        t->Append();
        t->FieldByName(QStringLiteral("Adres")).setAsInteger(a);
        t->FieldByName(QStringLiteral("Groep")).setAsInteger(1);
        t->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Lamp %1").arg(a));
        t->FieldByName(QStringLiteral("Functie")).setAsString(QStringLiteral("Set"));
        t->FieldByName(QStringLiteral("Eadres")).setAsString(QStringLiteral("a@example.org"));
        t->Post();
    }
    ASSERT_TRUE(startMenu(m->Label2, m->Label10));
    ASSERT_TRUE(hand::waitFor([w] { return w->isVisible(); }));
    QMenuBar* bar = w->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(hand::menuItem(bar, w->Database1));
    ASSERT_TRUE(w->DBGrid1->isVisible());
    ASSERT_TRUE(hand::clickCell(w->DBGrid1, 1, 2));
    EXPECT_EQ(w->naammodule->text(), QStringLiteral("Lamp 14"));
    ASSERT_TRUE(hand::click(w->Image1));
    EXPECT_EQ(w->naammodule->text(), QStringLiteral("Lamp 13"));
    EXPECT_EQ(w->DBGrid1->currentIndex().row(), 0);
    ASSERT_TRUE(hand::click(w->Image4));
    EXPECT_EQ(w->naammodule->text(), QStringLiteral("Lamp 15"));
    EXPECT_EQ(w->DBGrid1->currentIndex().row(), 2);
    ASSERT_TRUE(hand::click(w->Image2));
    EXPECT_EQ(w->naammodule->text(), QStringLiteral("Lamp 14"));
    EXPECT_EQ(w->DBGrid1->currentIndex().row(), 1);
    // "Verwijder de actie" deletes the action shown, the one the grid marks.
    ASSERT_TRUE(hand::click(w->wijzigen));
    ASSERT_TRUE(hand::click(w->verwijder));
    EXPECT_EQ(dbfColumn(projectFile(QStringLiteral("mail.dbf")), "naammodule"), (QStringList{"Lamp 13", "Lamp 15"}));
    EXPECT_EQ(w->naammodule->text(), QStringLiteral("Lamp 15"));
    EXPECT_EQ(w->DBGrid1->currentIndex().row(), 1);
}

// A change typed after "Wijzigen" survives a look at another window: back in the mail window
// the text is still there, and "Bewaar wijzigingen" stores it in the action's row.
TEST_F(ToolWindowsHand, MailChangeSurvivesAnotherWindowAndIsStored)
{
    Tmail* w = forms().mail;
    TTable* t = w->Table1;
    t->Append();
    t->FieldByName(QStringLiteral("Adres")).setAsInteger(13);
    t->FieldByName(QStringLiteral("Groep")).setAsInteger(1);
    t->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Gang"));
    t->FieldByName(QStringLiteral("Functie")).setAsString(QStringLiteral("Set"));
    t->FieldByName(QStringLiteral("Subject")).setAsString(QStringLiteral("Oud"));
    t->FieldByName(QStringLiteral("Eadres")).setAsString(QStringLiteral("gang@example.org"));
    t->Post();
    ASSERT_TRUE(startMenu(m->Label2, m->Label10));
    ASSERT_TRUE(hand::waitFor([w] { return w->isVisible(); }));
    ASSERT_TRUE(hand::click(w->wijzigen));
    ASSERT_TRUE(hand::retype(w->subject, QStringLiteral("Beweging gang")));
    ASSERT_TRUE(hand::activate(m));
    ASSERT_TRUE(hand::activate(w));
    EXPECT_EQ(w->subject->text(), QStringLiteral("Beweging gang"));
    ASSERT_TRUE(hand::click(w->bewaar));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join(u'|').toStdString();
    EXPECT_EQ(dbfColumn(projectFile(QStringLiteral("mail.dbf")), "subject"), QStringList{"Beweging gang"});
    EXPECT_FALSE(w->subject->isEnabled());
}

} // namespace
} // namespace bustest
