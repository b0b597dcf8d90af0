// The hand checks every shown window of the program after each of its actions: a window that grows
// or moves a control when a button is clicked, shows a scroll bar of its own, cuts off a value
// typed into a field or runs past the work area fails the test that did it; a sound window passes.
#include "fitcheck.h"
#include "testutil.h"
#include "userinput.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <memory>

namespace apptest::handfit {
namespace {

// A small dialog of the program's kind (the hand checks the program's windows, not a test's bare
// widgets): a field, a row of two buttons and a label, and what the first button does.
struct Box {
    std::unique_ptr<QDialog> dialog = std::make_unique<QDialog>();
    QLineEdit* field = new QLineEdit(dialog.get());
    QPushButton* doIt = new QPushButton(QStringLiteral("Toon details"), dialog.get());
    QPushButton* save = new QPushButton(QStringLiteral("Bewaar"), dialog.get());
    QLabel* note = new QLabel(QStringLiteral("Klaar"), dialog.get());

    explicit Box(const std::function<void(Box&)>& onClick)
    {
        auto* lay = new QVBoxLayout(dialog.get());
        field->setAccessibleName(QStringLiteral("Setpunt"));
        lay->addWidget(field);
        auto* row = new QHBoxLayout;
        row->addWidget(doIt);
        row->addWidget(save);
        lay->addLayout(row);
        lay->addWidget(note);
        QObject::connect(doIt, &QPushButton::clicked, dialog.get(), [this, onClick] { onClick(*this); });
        dialog->show();
    }
};

struct Case {
    const char* what;
    std::function<void(Box&)> onClick;
    const char* fault;   // what the failure says; null for a sound action
    // A window's size and its controls' places are compared on the headless screen only: under a
    // window manager the window's own answers to a resize come a moment late.
    bool headlessOnly = false;
};

TEST(HandFitCheckTest, EachActionIsFollowedByACheckOfEveryShownWindow)
{
    testutil::DesktopFont font;
    const Case cases[] = {
        {"the window grows", [](Box& b) { b.dialog->resize(b.dialog->width() + 120, b.dialog->height()); },
         "venster verandert van maat", true},
        {"a control moves", [](Box& b) { b.doIt->hide(); }, "\"Bewaar\" verschuift", true},
        {"a value is cut off", [](Box& b) { b.field->setFixedWidth(28); b.field->setText(QStringLiteral("21,5")); },
         "waarde \"21,5\" afgesneden"},
        {"a caption is cut off", [](Box& b) { b.note->setText(QStringLiteral("Een veel langere tekst dan de ruimte")); b.note->setFixedWidth(40); },
         "tekst afgesneden"},
        {"the window runs past the work area", [](Box& b) { b.dialog->setMinimumHeight(2000); }, "groter dan het werkgebied"},
        {"a line of the window's own list is cut off",
         [](Box& b) {
             auto* list = new QListWidget(b.dialog.get());
             list->addItem(QStringLiteral("Deze bewerking is onomkeerbaar en wist alle gegevens."));
             list->setGeometry(0, 0, 90, 60);
             list->show();
         },
         "regel \"Deze bewerking is onomkeerbaar"},
        {"a grid cuts a name beside blank room",
         [](Box& b) {
             auto* model = new QStandardItemModel(2, 2, b.dialog.get());
             model->setItem(0, 0, new QStandardItem(QStringLiteral("2")));
             model->setItem(0, 1, new QStandardItem(QStringLiteral("Rolluik living zuidgevel")));
             auto* grid = new QTableView(b.dialog.get());
             grid->setModel(model);
             grid->setColumnWidth(0, 30);
             grid->setColumnWidth(1, 40);
             grid->setGeometry(0, 0, 260, 90);
             grid->show();
         },
         "snijdt \"Rolluik living zuidgevel\" af"},
        {"the text is shown whole", [](Box& b) { b.note->setText(QStringLiteral("Bewaard")); }, nullptr},
    };
    const bool headless = QGuiApplication::platformName() == QLatin1String("offscreen");
    for (const Case& c : cases) {
        if (c.headlessOnly && !headless)
            continue;
        SCOPED_TRACE(c.what);
        Box box(c.onClick);
        ASSERT_TRUE(hand::activate(box.dialog.get()));
        if (c.fault)
            EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(hand::click(box.doIt)), c.fault);
        else
            EXPECT_TRUE(hand::click(box.doIt));
    }
}

// A window whose content scrolls although the screen has room fails the first action after it is
// shown; typed text is checked too.
TEST(HandFitCheckTest, AScrollBarOfTheWindowAndATypedValueAreSeen)
{
    testutil::DesktopFont font;
    QDialog dialog;
    auto* area = new QScrollArea(&dialog);
    auto* content = new QWidget;
    content->setMinimumSize(300, 900);
    auto* edit = new QLineEdit(content);
    edit->setAccessibleName(QStringLiteral("Adres"));
    edit->setGeometry(10, 10, 24, 24);
    area->setWidget(content);
    (new QVBoxLayout(&dialog))->addWidget(area);
    dialog.resize(360, 400);
    dialog.show();
    ASSERT_TRUE(hand::activate(&dialog));
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(hand::type(edit, QStringLiteral("255"))), "schuifbalk omlaag");
    // Each fault once per test: the same state again is not said twice.
    EXPECT_TRUE(hand::key(Qt::Key_End));
}

} // namespace
} // namespace apptest::handfit
