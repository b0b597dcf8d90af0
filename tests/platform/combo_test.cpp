// An editable drop-down box behaves as one whose popup was built at once: the user types in it,
// completion offers the listed texts case-blind, and the list offers every item when opened.
#include "platform/combo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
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
