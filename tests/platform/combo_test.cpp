// An editable drop-down box behaves as one whose popup was built at once: the user types in it,
// completion offers the listed texts case-blind, and the list offers every item when opened.
#include "platform/combo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QListView>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace vtl;

TEST(EditableCombo, TypesCompletesAndListsLikeSetEditable)
{
    QWidget w;
    auto* built = new QComboBox(&w);
    auto* lazy = new QComboBox(&w);
    for (QComboBox* c : {built, lazy})
        c->addItems({QStringLiteral("COM1"), QStringLiteral("COM3"), QStringLiteral("Keuken")});
    built->setEditable(true);
    makeEditable(lazy);
    QLineEdit* edit = lazy->lineEdit();
    ASSERT_NE(edit, nullptr);
    makeEditable(lazy);   // twice changes nothing
    EXPECT_EQ(lazy->lineEdit(), edit);

    w.show();
    for (QComboBox* c : {built, lazy}) {
        SCOPED_TRACE(c == built ? "setEditable" : "makeEditable");
        EXPECT_TRUE(c->isEditable());
        c->setFocus();
        c->lineEdit()->clear();
        QTest::keyClicks(c->lineEdit(), QStringLiteral("Ke"));
        EXPECT_EQ(c->currentText(), QStringLiteral("Ke"));
        c->setEditText(QStringLiteral("/dev/ttyUSB0"));            // free text stays
        EXPECT_EQ(c->currentText(), QStringLiteral("/dev/ttyUSB0"));
        EXPECT_EQ(c->completer()->completionMode(), QCompleter::InlineCompletion);
        EXPECT_EQ(c->completer()->caseSensitivity(), Qt::CaseInsensitive);
        EXPECT_EQ(c->completer()->model(), c->model());
        EXPECT_EQ(c->view()->model()->rowCount(), 3);
        EXPECT_EQ(c->view()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        EXPECT_STREQ(c->view()->itemDelegate()->metaObject()->className(),
                     built->view()->itemDelegate()->metaObject()->className());
    }
}

// A name the program shows in the box (the current line's module) is not chosen again when the
// field loses the focus; a choice from the list and Enter on a typed name still choose.
TEST(EditableCombo, LeavingTheFieldChoosesNothingTheListAndEnterDo)
{
    QWidget w;
    auto* box = new QComboBox(&w);
    auto* other = new QLineEdit(&w);
    other->move(0, 60);
    box->addItems({QStringLiteral("Dimmer hal"), QStringLiteral("Keuken")});
    makeEditable(box);
    box->setCurrentIndex(-1);
    QStringList chosen;
    QObject::connect(box, &QComboBox::activated, [&](int i) { chosen << box->itemText(i); });
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    box->setEditText(QStringLiteral("Keuken"));
    box->lineEdit()->setFocus();
    other->setFocus();
    EXPECT_TRUE(chosen.isEmpty()) << chosen.join(',').toStdString();
    EXPECT_EQ(box->currentText(), QStringLiteral("Keuken"));
    EXPECT_EQ(box->currentIndex(), 1);

    box->lineEdit()->setFocus();
    box->lineEdit()->clear();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("Dimmer hal"));
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    ASSERT_FALSE(chosen.isEmpty());
    EXPECT_EQ(chosen.last(), QStringLiteral("Dimmer hal"));

    box->showPopup();
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    const QRect r = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(chosen.last(), QStringLiteral("Keuken"));
}

// A text put in the field of a simple-style box that names an entry makes that entry the current
// one, quietly (the text was the change): Down and Up in the field go on from it. Typed whole,
// the text keeps the cursor where the typing left it.
TEST(SimpleCombo, ATextThatNamesAnEntryMakesItTheCurrentOne)
{
    QWidget w;
    auto* box = new SimpleComboBox(&w);
    box->addItems({QStringLiteral("10,Hal"), QStringLiteral("20,Keuken"), QStringLiteral("30,Zolder")});
    box->setCurrentIndex(-1);
    box->setEditText(QStringLiteral("Zoekprint"));
    w.show();
    int indexSignals = 0;
    QObject::connect(box, &QComboBox::currentIndexChanged, [&] { ++indexSignals; });

    box->setEditText(QStringLiteral("20,Keuken"));   // the program shows a board
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(box->list()->currentIndex().row(), 1);
    EXPECT_EQ(indexSignals, 0);
    box->lineEdit()->setFocus();
    QTest::keyClick(box->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(box->currentText(), QStringLiteral("30,Zolder"));
    QTest::keyClick(box->lineEdit(), Qt::Key_Up);
    QTest::keyClick(box->lineEdit(), Qt::Key_Up);
    EXPECT_EQ(box->currentText(), QStringLiteral("10,Hal"));

    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("30,Zolder"));
    EXPECT_EQ(box->currentIndex(), 2);
    EXPECT_EQ(box->lineEdit()->cursorPosition(), 9);
    QTest::keyClicks(box->lineEdit(), QStringLiteral(" 2"));
    EXPECT_EQ(box->currentText(), QStringLiteral("30,Zolder 2"));
    EXPECT_EQ(box->currentIndex(), 2) << "a text that names no entry leaves the current one";

    // Mended in the middle: the comma of "20,Keuken" typed again, the cursor stays behind it.
    box->setEditText(QStringLiteral("20Keuken"));
    box->lineEdit()->setCursorPosition(2);
    QTest::keyClicks(box->lineEdit(), QStringLiteral(","));
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(box->lineEdit()->cursorPosition(), 3);
    QTest::keyClicks(box->lineEdit(), QStringLiteral(" "));
    EXPECT_EQ(box->currentText(), QStringLiteral("20, Keuken"));
}
