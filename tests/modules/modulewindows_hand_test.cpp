// The module administration windows opened from the address database as the installer opens
// them: a line chosen by a click, the keys and buttons pressed by hand, and the effect read back
// from the gateway and the files.
#include "modules_fixture.h"

#include "addresses/zoekadres.h"
#include "app/config.h"
#include "modules/versie_ref.h"
#include "userinput.h"
#include "drawnsizes.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

namespace modtest {
namespace {

class ModWindowsByHand : public ModulesFixture {
protected:
    // The grid line of the address database that shows a module.
    int modHandGridRow(const QString& naam)
    {
        for (int row = 0; row < p->DBGrid1->model()->rowCount(); ++row)
            if (p->DBGrid1->model()->index(row, 0).data().toString().trimmed() == naam)
                return row;
        return -1;
    }

    // Replaces a field's text by keys, as a person does: select all, then type.
    ::testing::AssertionResult modHandRetype(QLineEdit* e, const QString& text)
    {
        if (auto ok = hand::type(e, QString()); !ok)
            return ok;
        if (auto ok = hand::key(Qt::Key_End); !ok)
            return ok;
        for (int n = int(e->text().size()); n > 0; --n)
            if (auto ok = hand::key(Qt::Key_Backspace); !ok)
                return ok;
        return hand::type(e, text);
    }

    // Opens a context menu by the Menu key and chooses an item by the arrow keys and Enter.
    ::testing::AssertionResult modHandMenuItem(QMenu* menu, const QString& item)
    {
        if (auto ok = hand::key(Qt::Key_Menu); !ok)
            return ok;
        if (!hand::waitFor([menu] { return menu->isVisible(); }))
            return ::testing::AssertionFailure() << "the Menu key opened no menu";
        for (int n = 0; n <= menu->actions().size(); ++n) {
            if (menu->activeAction() && menu->activeAction()->text() == item)
                return hand::key(Qt::Key_Return);
            if (auto ok = hand::key(Qt::Key_Down); !ok)
                return ok;
        }
        return ::testing::AssertionFailure() << "no item \"" << item.toStdString() << "\" in the menu";
    }

    QStringList modHandFileNames()
    {
        QStringList out;
        for (const QJsonValue& row : fileRows())
            out << row.toObject().value(QStringLiteral("NAAMMODULE")).toString();
        return out;
    }
};

// "Wijzigen" of the address database: the new place typed (letters do not come in, the Up key
// steps from the typed value), "Voer de wijziging uit" sends the re-address telegrams and the
// module's row moves.
TEST_F(ModWindowsByHand, ReaddressFromTheAddressDatabaseSendsAndMovesTheRow)
{
    connectGateway();
    outputsRow(QStringLiteral("Ander"), 1, 4, QStringLiteral("Y_1.133"));
    const int rec = outputsRow(QStringLiteral("Keuken"), 1, 5, QStringLiteral("Y_1.133"));
    p->Show();
    ASSERT_TRUE(hand::clickCell(p->DBGrid1, modHandGridRow(QStringLiteral("Keuken"))));
    QString typedGroep, steppedAdres;
    ui->onModal = [&](QWidget* dialog) {
        dialog->show();
        EXPECT_TRUE(hand::activate(dialog));
        EXPECT_EQ(r->oud_adres->text(), QStringLiteral("5"));
        EXPECT_TRUE(modHandRetype(r->New_groep, QStringLiteral("x2")));
        typedGroep = r->New_groep->text();
        EXPECT_TRUE(modHandRetype(r->new_adres, QStringLiteral("6")));
        EXPECT_TRUE(hand::key(Qt::Key_Up));
        steppedAdres = r->new_adres->text();
        EXPECT_TRUE(hand::click(r->reprog));
        return 0;
    };
    ASSERT_TRUE(hand::click(p->reprog));
    ui->onModal = nullptr;
    EXPECT_EQ(typedGroep, QStringLiteral("2"));
    EXPECT_EQ(steppedAdres, QStringLiteral("7"));
    EXPECT_EQ(atGateway(6).toHex(' '), hex("05 F1 07 B2 01 00").toHex(' '));
    EXPECT_EQ(fileField(rec - 1, "GROEP").toVariant().toInt(), 2);
    EXPECT_EQ(fileField(rec - 1, "ADRES").toVariant().toInt(), 7);
    EXPECT_FALSE(r->isVisible());
}

// Ctrl+F2 on a line of the address database opens the delete window for that module; its
// button, answered Yes, takes the module's rows out of the file and leaves the others.
TEST_F(ModWindowsByHand, DeleteFromTheAddressDatabaseRemovesTheChosenModuleOnly)
{
    outputsRow(QStringLiteral("Blijft"), 1, 4, QStringLiteral("Y_1.133"));
    outputsRow(QStringLiteral("Weg"), 1, 5, QStringLiteral("Y_1.133"));
    outputsRow(QStringLiteral("Ook blijft"), 1, 6, QStringLiteral("Y_1.133"));
    p->Show();
    ASSERT_TRUE(hand::clickCell(p->DBGrid1, modHandGridRow(QStringLiteral("Weg"))));
    ASSERT_TRUE(hand::key(Qt::Key_F2, Qt::ControlModifier));
    ASSERT_TRUE(hand::waitFor([this] { return w->isVisible(); }));
    EXPECT_EQ(w->naam->text(), QStringLiteral("Weg"));
    EXPECT_EQ(w->adres->text(), QStringLiteral("5"));
    // The number fields take digits only.
    ASSERT_TRUE(hand::type(w->groep, QStringLiteral("a")));
    EXPECT_EQ(w->groep->text(), QStringLiteral("1"));
    ui->answers = {ui::Yes};
    ASSERT_TRUE(hand::click(w->ok));
    EXPECT_EQ(ui->texts().value(0), QStringLiteral("Bent u zeker om te wissen?"));
    EXPECT_EQ(modHandFileNames(), (QStringList{QStringLiteral("Blijft"), QStringLiteral("Ook blijft")}));
    EXPECT_FALSE(w->isVisible());
}

// The delete window's four lines of text, as it opens from the address database: each reads
// whole in the list, none scrolled sideways or below it.
TEST_F(ModWindowsByHand, TheDeleteWindowsLinesOfTextReadWhole)
{
    outputsRow(QStringLiteral("Weg"), 1, 5, QStringLiteral("Y_1.133"));
    p->Show();
    ASSERT_TRUE(hand::clickCell(p->DBGrid1, modHandGridRow(QStringLiteral("Weg"))));
    ASSERT_TRUE(hand::key(Qt::Key_F2, Qt::ControlModifier));
    ASSERT_TRUE(hand::waitFor([this] { return w->isVisible(); }));
    ASSERT_TRUE(hand::activate(w));
    QListWidget* lines = w->ListBox1;
    ASSERT_EQ(lines->count(), 4);
    EXPECT_EQ(lines->item(1)->text(), QStringLiteral("In dit scherm kan u een bestaande module of adres wissen uit de databases."));
    EXPECT_FALSE(lines->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(lines->verticalScrollBar()->isVisible());
    const int margin = lines->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lines) + 1;
    for (int r = 0; r < lines->count(); ++r) {
        const QString text = lines->item(r)->text();
        const QRect at = lines->visualItemRect(lines->item(r));
        EXPECT_TRUE(lines->viewport()->rect().contains(at)) << text.toStdString();
        EXPECT_GE(std::min(at.width(), lines->viewport()->width()),
                  lines->fontMetrics().horizontalAdvance(text) + 2 * margin)
            << text.toStdString();
    }
}

// The pop-up of the address database, opened by the Menu key, searches for the chosen module;
// the search window's own pop-up, by the Menu key again, returns to the push-button line.
TEST_F(ModWindowsByHand, SearchFromTheAddressDatabasePopUpAndBackToTheLine)
{
    outputsRow(QStringLiteral("Hal"), 1, 4, QStringLiteral("Y_1.133"));
    outputsRow(QStringLiteral("Keuken"), 3, 10, QStringLiteral("Y_1.133"));
    int first = 0;
    for (int reg = 1; reg <= 5; ++reg) {
        const bool hit = reg == 4;
        const int rec = add(tables.inputs, {{"Naammodule", "Bord"}, {"Printgroep", "1"}, {"Printnumme", "20"},
                                            {"Schakelaar", "1"}, {"Register", QString::number(reg)},
                                            {"Functie", "Toggle"}, {"Flank", "Kort"},
                                            {"uitgang", hit ? "Keuken" : "Hal"}, {"Groep", hit ? "3" : "1"},
                                            {"adres", hit ? "10" : "4"}});
        if (reg == 1)
            first = rec;
    }
    p->Show();
    ASSERT_TRUE(hand::clickCell(p->DBGrid1, modHandGridRow(QStringLiteral("Keuken"))));
    ASSERT_TRUE(modHandMenuItem(p->PopupMenu1, QStringLiteral("Zoek adres")));
    Tzoekadres* z = forms().zoekadres;
    ASSERT_TRUE(hand::waitFor([z] { return z->isVisible(); }));
    EXPECT_EQ(z->znaam->text(), QStringLiteral("Keuken"));
    // The hit names the board that sends to the module (column "Module").
    QAbstractItemModel* list = z->zoekadrgrid->model();
    ASSERT_GT(list->rowCount(), 0);
    EXPECT_EQ(list->index(0, 7).data().toString().trimmed(), QStringLiteral("Bord"));

    forms().Proinp->Table1->Last();
    ASSERT_TRUE(hand::clickCell(z->zoekadrgrid, 0));
    ASSERT_TRUE(modHandMenuItem(z->PopupMenu1, QStringLiteral("Keer terug")));
    ASSERT_TRUE(hand::waitFor([] { return forms().Proinp->isVisible(); }));
    EXPECT_EQ(forms().Proinp->Table1->RecNo(), first);
}

// The address search, opened from the pop-up of the address database, fills the work area from
// the first time it is drawn: it never shows at its layout's size first, to grow under the
// installer's hand when the window system answers the maximise.
TEST_F(ModWindowsByHand, AddressSearchOpensAtItsMaximisedSize)
{
    outputsRow(QStringLiteral("Keuken"), 3, 10, QStringLiteral("Y_1.133"));
    add(tables.inputs, {{"Naammodule", "Bord"}, {"Printgroep", "1"}, {"Printnumme", "20"}, {"Schakelaar", "1"},
                        {"Register", "1"}, {"Functie", "Toggle"}, {"Flank", "Kort"}, {"uitgang", "Keuken"},
                        {"Groep", "3"}, {"adres", "10"}});
    Tzoekadres* z = forms().zoekadres;
    testutil::DrawnSizes drawn(z);
    p->Show();
    ASSERT_TRUE(hand::clickCell(p->DBGrid1, modHandGridRow(QStringLiteral("Keuken"))));
    ASSERT_TRUE(modHandMenuItem(p->PopupMenu1, QStringLiteral("Zoek adres")));
    ASSERT_TRUE(hand::waitFor([z] { return z->isVisible(); }));
    ASSERT_TRUE(hand::activate(z));
    ASSERT_TRUE(hand::waitFor([&drawn] { return !drawn.sizes().isEmpty(); }));
    EXPECT_TRUE(drawn.onlyMaximised());
}

// "Databases > Versies" of the settings window opens the version table; a name typed into its
// grid and "Bewaar" reach versie.dbf in the program folder.
TEST_F(ModWindowsByHand, VersionTableEditedFromTheSettingsWindowReachesTheFile)
{
    cfg->Show();
    ASSERT_TRUE(hand::activate(cfg));
    auto* bar = cfg->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QAction* databases = bar->actions().value(0);
    ASSERT_TRUE(databases && databases->menu());
    Tversie_ref* v = forms().versie_ref;
    bool shown = false;
    ui->onModal = [&](QWidget* dialog) {
        shown = dialog == v;
        dialog->show();
        EXPECT_TRUE(hand::activate(dialog));
        EXPECT_TRUE(hand::clickCell(v->DBGrid1, 1, 0, true));   // a double click edits the cell
        QWidget* editor = QApplication::focusWidget();
        EXPECT_TRUE(editor && v->DBGrid1->isAncestorOf(editor));
        if (auto* cell = qobject_cast<QLineEdit*>(editor)) {
            EXPECT_TRUE(modHandRetype(cell, QStringLiteral("Y_20/9")));
            EXPECT_TRUE(hand::key(Qt::Key_Return));
        }
        EXPECT_TRUE(hand::click(v->Button1));
        dialog->close();   // the window's close box
        return 0;
    };
    ASSERT_TRUE(hand::clickAt(bar, bar->actionGeometry(databases).center()));
    QMenu* menu = databases->menu();
    ASSERT_TRUE(hand::waitFor([menu] { return menu->isVisible(); }));
    for (int n = 0; n < 3 && !(menu->activeAction() && menu->activeAction()->text() == QStringLiteral("Versies")); ++n)
        ASSERT_TRUE(hand::key(Qt::Key_Down));
    ASSERT_TRUE(hand::key(Qt::Key_Return));
    ui->onModal = nullptr;
    ASSERT_TRUE(shown);
    int code = -1;
    const QByteArray out = testutil::runPython(
        QStringLiteral("import sys, dbfread\n"
                       "rows = list(dbfread.DBF(sys.argv[1], encoding='cp1252'))[:3]\n"
                       "print('|'.join(r['VERSIENAAM'] for r in rows))\n"),
        {prog.file(QStringLiteral("versie.dbf"))}, &code);
    ASSERT_EQ(code, 0);
    const QStringList names = QString::fromLatin1(out).trimmed().split(QLatin1Char('|'));
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(names[0], QStringLiteral("Y_20/6"));
    EXPECT_EQ(names[1], QStringLiteral("Y_20/9"));   // the row that was typed over
}

} // namespace
} // namespace modtest
