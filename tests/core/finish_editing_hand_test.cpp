// A window's button, key or menu item acts on the lines of its grid while the installer is still
// typing in one of its cells: the cell is finished first, as the grid finishes it when the
// installer leaves it, so the handler finds the typed text in the line it was typed in, the
// table on that line and no editor left open to store something later.
#include "core/gridcursor.h"
#include "core/vtlform.h"
#include "dbf/createdbf.h"
#include "dbf/table.h"
#include "dbf/tablemodel.h"

#include "testutil.h"
#include "userinput.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

using namespace vtl;

namespace {

// What a handler finds as it starts acting on the current line.
struct Seen {
    bool ran = false;
    int recno = 0;
    QString naam;
    bool editorOpen = false;
};

class LinesWindow : public VtlForm {
public:
    explicit LinesWindow(TTable* table) : VtlForm(QStringLiteral("Lijnen")), table_(table)
    {
        auto* lay = new QVBoxLayout(this);
        bar = new QMenuBar(this);
        lay->setMenuBar(bar);
        QMenu* bestand = bar->addMenu(QStringLiteral("Bestand"));
        item = bestand->addAction(QStringLiteral("Bewaar lijn"));
        connect(item, &QAction::triggered, this, [this] { look(); });
        key = new QAction(QStringLiteral("Volgende"), this);
        key->setShortcut(QKeySequence(Qt::Key_F5));
        key->setShortcutContext(Qt::WindowShortcut);
        addAction(key);
        connect(key, &QAction::triggered, this, [this] { look(); });
        popup = new QMenu(this);
        popupItem = popup->addAction(QStringLiteral("Wis lijn"));
        connect(popupItem, &QAction::triggered, this, [this] { look(); });
        setContextMenuPolicy(Qt::CustomContextMenu);
        connect(this, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& p) { popup->popup(mapToGlobal(p)); });

        model = new TableModel(table, this);
        grid = new QTableView(this);
        grid->setModel(model);
        grid->verticalHeader()->setDefaultSectionSize(20);
        lay->addWidget(grid, 1);
        speed = new QToolButton(this);   // a speed button: it takes no focus from the editor
        speed->setText(QStringLiteral("Toggle"));
        connect(speed, &QToolButton::clicked, this, [this] { look(); });
        lay->addWidget(speed);
        push = new QPushButton(QStringLiteral("Programmeer"), this);
        connect(push, &QPushButton::clicked, this, [this] { look(); });
        lay->addWidget(push);
        background = new QLabel(QStringLiteral("Rechtsklik voor het menu"), this);
        lay->addWidget(background);
        resize(420, 360);
    }

    void look()
    {
        seen.ran = true;
        seen.recno = table_->RecNo();
        seen.naam = table_->FieldByName(QStringLiteral("NAAM")).AsString().trimmed();
        seen.editorOpen = grid->indexWidget(grid->currentIndex()) != nullptr;
    }

    QMenuBar* bar = nullptr;
    QAction *item = nullptr, *key = nullptr, *popupItem = nullptr;
    QMenu* popup = nullptr;
    TableModel* model = nullptr;
    QTableView* grid = nullptr;
    QToolButton* speed = nullptr;
    QPushButton* push = nullptr;
    QLabel* background = nullptr;
    Seen seen;

private:
    TTable* table_;
};

class FinishEditing : public ::testing::Test {
protected:
    void SetUp() override
    {
        tCreateDBF c;
        c.FileName = dir.file(QStringLiteral("lijnen.dbf"));
        c.AddField(QStringLiteral("NAAM"), QLatin1Char('C'), 20);
        ASSERT_TRUE(c.WriteTable()) << qPrintable(c.errorText());
        table = std::make_unique<TTable>(QStringLiteral("lijnen.dbf"));
        table->DatabaseName = dir.path();
        table->Open();
        QList<FieldValues> rows;
        for (int i = 1; i <= kLines; ++i)
            rows.append({{QStringLiteral("NAAM"), QStringLiteral("lijn %1").arg(i)}});
        table->AppendRecords(rows);
        table->First();
        window = std::make_unique<LinesWindow>(table.get());
        window->Show();
    }
    void TearDown() override
    {
        window.reset();
        table.reset();
    }

    QString naam(int recno) const
    {
        return table->valueAtRecNo(recno, table->FieldByName(QStringLiteral("NAAM")).index()).trimmed();
    }

    // The installer opens the cell's editor (a double click) and types a new name over the old.
    ::testing::AssertionResult typeInCell(int row, const QString& text)
    {
        if (auto ok = hand::clickCell(window->grid, row, 0, true); !ok)
            return ok;
        const QModelIndex cell = window->model->index(row, 0);
        if (!hand::waitFor([&] { return window->grid->indexWidget(cell) != nullptr; }))
            return ::testing::AssertionFailure() << "no editor opened on row " << row;
        auto* editor = qobject_cast<QLineEdit*>(window->grid->indexWidget(cell));
        if (!editor)
            return ::testing::AssertionFailure() << "the editor on row " << row << " is no text field";
        return hand::retype(editor, text);
    }

    static constexpr int kLines = 6;
    testutil::TempDir dir;
    std::unique_ptr<TTable> table;
    std::unique_ptr<LinesWindow> window;
};

TEST_F(FinishEditing, AButtonKeyOrMenuItemActsOnTheFinishedLine)
{
    struct Case {
        const char* what;
        std::function<::testing::AssertionResult(LinesWindow*)> act;
    };
    const Case cases[] = {
        {"a speed button", [](LinesWindow* w) { return hand::click(w->speed); }},
        {"a push button", [](LinesWindow* w) { return hand::click(w->push); }},
        {"a window key", [](LinesWindow*) { return hand::key(Qt::Key_F5); }},
        {"a menu bar item", [](LinesWindow* w) { return hand::menuItem(w->bar, w->item); }},
        {"a context menu item",
         [](LinesWindow* w) -> ::testing::AssertionResult {
             if (auto ok = hand::rightClick(w->background); !ok)
                 return ok;
             if (!hand::waitFor([w] { return w->popup->isVisible(); }))
                 return ::testing::AssertionFailure() << "the context menu did not open";
             return hand::clickAt(w->popup, w->popup->actionGeometry(w->popupItem).center());
         }},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int recno = row + 1;
        const QString typed = QStringLiteral("nieuw %1").arg(recno);
        ASSERT_TRUE(typeInCell(row, typed));
        ASSERT_EQ(table->RecNo(), recno);
        window->seen = {};
        ASSERT_TRUE(c.act(window.get()));
        ASSERT_TRUE(hand::waitFor([&] { return window->seen.ran; }));
        EXPECT_EQ(window->seen.recno, recno);
        EXPECT_EQ(window->seen.naam, typed);
        EXPECT_FALSE(window->seen.editorOpen);
        EXPECT_EQ(naam(recno), typed);
        for (int r = recno + 1; r <= kLines; ++r)
            EXPECT_EQ(naam(r), QStringLiteral("lijn %1").arg(r)) << "line " << r;
        ++row;
    }
}

// A walk over the table while an editor is still open (an answer of the bus, a timer): the grid
// follows the walk, and its current cell moving stores the editor. The value goes into the line
// it was typed in, and the walk reads every line where it put the table, not the edited one.
TEST_F(FinishEditing, AWalkWhileAnEditorIsOpenReadsItsOwnLines)
{
    ASSERT_TRUE(typeInCell(2, QStringLiteral("derde")));
    QStringList read;
    for (table->First(); !table->Eof(); table->Next())
        read << QStringLiteral("%1 %2").arg(table->RecNo()).arg(table->FieldByName(QStringLiteral("NAAM")).AsString().trimmed());
    EXPECT_EQ(read, QStringList({QStringLiteral("1 lijn 1"), QStringLiteral("2 lijn 2"), QStringLiteral("3 derde"),
                                 QStringLiteral("4 lijn 4"), QStringLiteral("5 lijn 5"), QStringLiteral("6 lijn 6")}));
    EXPECT_EQ(window->grid->indexWidget(window->model->index(2, 0)), nullptr);
    EXPECT_EQ(naam(3), QStringLiteral("derde"));
}

// The shared routine: a grid with no open editor is left alone; an open one is stored into its
// line and closed.
TEST_F(FinishEditing, TheRoutineStoresAndClosesTheOpenEditor)
{
    EXPECT_FALSE(GridCursor::finishEditing(window->grid));
    ASSERT_TRUE(typeInCell(3, QStringLiteral("vierde")));
    EXPECT_TRUE(GridCursor::finishEditing(window->grid));
    EXPECT_EQ(window->grid->indexWidget(window->model->index(3, 0)), nullptr);
    EXPECT_EQ(naam(4), QStringLiteral("vierde"));
    EXPECT_EQ(table->RecNo(), 4);
    EXPECT_FALSE(GridCursor::finishEditing(window->grid));
}

} // namespace
