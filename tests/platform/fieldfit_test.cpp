// Fields as wide as the longest value they hold: a field shows its longest value whole, in its
// own font, and again after its font changes; a field of fixed width keeps it whatever it shows;
// a drop-down box keeps its width as its list is filled again.
#include "platform/fieldfit.h"
#include "fitcheck.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace vtl;

namespace {

// A shown window with a field in a row that gives it all the room it wants and no more.
struct FieldWindow {
    FieldWindow()
    {
        auto* row = new QHBoxLayout(&window);
        edit = new QLineEdit(&window);
        row->addWidget(edit);
        row->addStretch(1);
        window.resize(600, 60);
    }
    void showWith(const QString& value)
    {
        edit->setText(value);
        window.show();
        window.layout()->activate();
    }
    QWidget window;
    QLineEdit* edit = nullptr;
};

QFont sized(const QFont& f, int points)
{
    QFont g = f;
    g.setPointSize(points);
    return g;
}

} // namespace

TEST(FieldFit, NumberFieldsCountTheirWidestDigitsSignAndDecimals)
{
    const struct { int min, max, decimals; const char* first; const char* last; } cases[] = {
        {0, 15, 0, "00", "99"},
        {0, 255, 0, "000", "999"},
        {5, 35, 1, "00,0", "99,9"},
        {-176, 15, 0, "-000", "-999"},
        {-99, 99, 2, "-00,00", "-99,99"},
        {1, 9, 0, "0", "9"},
    };
    for (const auto& c : cases) {
        const QStringList texts = fieldfit::numberTexts(c.min, c.max, c.decimals);
        ASSERT_EQ(texts.size(), 10) << c.min << ".." << c.max;
        EXPECT_EQ(texts.first(), QLatin1String(c.first)) << c.min << ".." << c.max;
        EXPECT_EQ(texts.last(), QLatin1String(c.last)) << c.min << ".." << c.max;
    }
}

// Each way of fitting an edit shows its longest value whole, in a small font and in a large one
// (the fit follows the font), and the fixed ones keep their width whatever the field shows.
TEST(FieldFit, EachFitShowsTheLongestValueWholeAndFollowsTheFont)
{
    const struct {
        const char* how;
        std::function<void(QLineEdit*)> fit;
        QString longest;
        bool fixed;
    } cases[] = {
        {"fit", [](QLineEdit* e) { fieldfit::fit(e, {QStringLiteral("OXL_151"), QStringLiteral("UFR_151")}); },
         QStringLiteral("UFR_151"), false},
        {"fitNumber", [](QLineEdit* e) { fieldfit::fitNumber(e, 0, 255); }, QStringLiteral("888"), false},
        {"fitNumberExactly", [](QLineEdit* e) { fieldfit::fitNumberExactly(e, 5, 35, 1); }, QStringLiteral("22,5"), true},
        {"fitExactly", [](QLineEdit* e) { fieldfit::fitExactly(e, {QStringLiteral("WW")}); }, QStringLiteral("WW"), true},
        {"fitWithRoom", [](QLineEdit* e) { fieldfit::fitWithRoom(e, QStringLiteral("HOL5T_9999")); },
         QStringLiteral("HOL5T_9999"), true},
        {"fitCharsWithRoom", [](QLineEdit* e) { fieldfit::fitCharsWithRoom(e, 10); }, QStringLiteral("yo_1.159"), true},
    };
    for (const auto& c : cases) {
        FieldWindow w;
        c.fit(w.edit);
        for (int points : {8, 16}) {
            w.edit->setFont(sized(w.edit->font(), points));
            w.showWith(c.longest);
            EXPECT_EQ(fitcheck::clippedText(w.edit), QString()) << c.how << " at " << points << " pt";
            if (c.fixed) {
                const int width = w.edit->width();
                w.edit->setText(c.longest + c.longest);
                w.window.layout()->activate();
                EXPECT_EQ(w.edit->width(), width) << c.how << ": a longer value widens the field";
                EXPECT_EQ(w.edit->minimumWidth(), w.edit->maximumWidth()) << c.how;
            }
        }
    }
}

// The fields sized with room to spare are never narrower than their text with 6 px either side,
// and wider than a field fitted exactly to the same text.
TEST(FieldFit, FieldsWithRoomKeepAMarginBesideTheirText)
{
    for (const QString& text : {QStringLiteral("5"), QStringLiteral("255"), QStringLiteral("HOL5T_9999")}) {
        QLineEdit roomy, exact;
        fieldfit::fitWithRoom(&roomy, text);
        fieldfit::fitExactly(&exact, {text});
        EXPECT_GE(roomy.width(), roomy.fontMetrics().horizontalAdvance(text) + 12) << text.toStdString();
        EXPECT_GE(roomy.width(), exact.width()) << text.toStdString();
    }
    QLineEdit name;
    fieldfit::fitCharsWithRoom(&name, 35);
    EXPECT_GE(name.width(), fieldfit::ofChars(&name, 35) + 12);
    EXPECT_EQ(fieldfit::ofChars(&name, 35), 35 * name.fontMetrics().averageCharWidth());
}

// A field fitted again takes the new fit alone: a shorter longest value narrows it, a fit that
// leaves the width free lets a layout widen it again.
TEST(FieldFit, ASecondFitReplacesTheFirst)
{
    QLineEdit e;
    fieldfit::fitExactly(&e, {QStringLiteral("WWWWWWWWWW")});
    const int wide = e.width();
    fieldfit::fitExactly(&e, {QStringLiteral("W")});
    EXPECT_LT(e.width(), wide);
    fieldfit::fitWithRoom(&e, QStringLiteral("WWWWWWWWWW"));
    EXPECT_GE(e.width(), wide);
    fieldfit::fit(&e, {QStringLiteral("W")});
    EXPECT_EQ(e.maximumWidth(), QWIDGETSIZE_MAX);
    EXPECT_LT(e.minimumWidth(), wide);
    // Only one fit watches the font.
    EXPECT_EQ(e.findChildren<QObject*>(QStringLiteral("vtl_fieldfit")).size(), 1);
}

// A box of fixed width keeps it as its list changes and shows a choice of the text it was made
// for whole, its arrow beside it; a box with room for a number of characters keeps at least that
// room however short its entries, and a layout may widen it.
TEST(FieldFit, DropDownBoxesKeepTheirWidthAsTheirListChanges)
{
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* fixed = new QComboBox(&window);
    auto* free = new QComboBox(&window);
    row->addWidget(fixed);
    row->addWidget(free, 1);
    const QString entry = QStringLiteral("17,Verlichting keuken");
    fieldfit::fitBoxExactly(fixed, fixed->fontMetrics().horizontalAdvance(entry));
    fieldfit::fitBox(free, 30);
    fixed->addItem(entry);
    free->addItem(QStringLiteral("1"));
    window.resize(1000, 60);
    window.show();
    row->activate();
    EXPECT_EQ(fitcheck::clippedText(fixed), QString());
    EXPECT_EQ(fixed->width(), fieldfit::boxNeeded(fixed, fixed->fontMetrics().horizontalAdvance(entry)));
    EXPECT_GE(free->sizeHint().width(), 30 * free->fontMetrics().horizontalAdvance(QLatin1Char('X')));
    EXPECT_GT(free->width(), free->sizeHint().width());   // the layout's stretch
    const int fixedWidth = fixed->width(), freeHint = free->sizeHint().width();
    fixed->addItem(entry + entry + entry);
    free->addItem(QString(60, QLatin1Char('W')));
    free->clear();
    free->addItem(QStringLiteral("2"));
    row->activate();
    EXPECT_EQ(fixed->width(), fixedWidth);
    EXPECT_EQ(free->sizeHint().width(), freeHint);
    // The arrow takes room beside the text: a box is wider than its text.
    EXPECT_GT(fieldfit::boxNeeded(fixed, 100), 100 + 12);
}
