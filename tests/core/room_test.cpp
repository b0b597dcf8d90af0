// Room for what a window's states show: a field fitted to a value shows it whole by the measure
// the test hand applies after every action, and a control kept in its room leaves its neighbours
// where they are when it is hidden or shown.
#include "core/room.h"
#include "fitcheck.h"
#include "testutil.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <optional>

using namespace vtl;

namespace {

// A field in a window of its own, shown, as narrow as it may be.
struct FittedField {
    QWidget window;
    QLineEdit* field = new QLineEdit(&window);
    explicit FittedField(const QString& value)
    {
        window.resize(400, 60);
        room::fits(field, value);
        field->setGeometry(10, 10, field->minimumWidth(), field->sizeHint().height());
        field->setText(value);
        window.show();
        QApplication::processEvents();
    }
};

} // namespace

TEST(RoomFits, AFieldShowsItsLongestValueWholeAndNoPixelIsSpare)
{
    for (const bool desktop : {false, true}) {
        std::optional<testutil::DesktopFont> font;
        if (desktop)
            font.emplace();
        for (const char* value : {"255", "15", "22,5", "23:59", "65535", "127.0.0.1", "vtl@voorbeeld.be"}) {
            FittedField f{QString::fromLatin1(value)};
            EXPECT_EQ(f.field->width(), room::widthFor(f.field, f.field->text())) << value;
            EXPECT_EQ(fitcheck::clippedText(f.field), QString()) << value << (desktop ? " (desktop font)" : "");
            // The fit is tight: a pixel less and the hand sees the value cut off.
            f.field->setMinimumWidth(0);
            f.field->resize(f.field->width() - 1, f.field->height());
            EXPECT_NE(fitcheck::clippedText(f.field), QString()) << value << (desktop ? " (desktop font)" : "");
        }
    }
}

TEST(RoomKeep, AHiddenControlKeepsItsPlaceAndItsNeighboursStay)
{
    QWidget window;
    auto* lay = new QHBoxLayout(&window);
    auto* first = new QPushButton(QStringLiteral("Eerste"), &window);
    auto* middle = new QPushButton(QStringLiteral("Alleen in expertmode"), &window);
    auto* last = new QPushButton(QStringLiteral("Laatste"), &window);
    for (QWidget* w : {first, middle, last})
        lay->addWidget(w);
    lay->addStretch(1);
    room::keep({middle});
    middle->setVisible(false);
    window.show();
    QApplication::processEvents();
    const QRect before = last->geometry();
    const QSize size = window.size();
    middle->setVisible(true);
    QApplication::processEvents();
    EXPECT_EQ(last->geometry(), before);
    EXPECT_EQ(window.size(), size);
    middle->setVisible(false);
    QApplication::processEvents();
    EXPECT_EQ(last->geometry(), before);
}
