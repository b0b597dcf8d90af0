#include "app/testadaptor.h"
#include "core/shared.h"

#include "core/forms.h"
#include "app/sdimain.h"
#include "dbf/logappend.h"
#include "dbf/tablemodel.h"
#include "platform/paths.h"
#include "platform/screenfit.h"
#include "platform/ui.h"
#include "bus/telegram.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScopeGuard>
#include <QStackedLayout>
#include <QStyle>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

namespace {

// A label that acts as a link: a click runs `onClick`, the text turns blue under the mouse.
class LinkLabelFilter : public QObject {
public:
    LinkLabelFilter(QLabel* label, std::function<void()> onClick)
        : QObject(label), label_(label), onClick_(std::move(onClick))
    {
        label->installEventFilter(this);
        label->setCursor(Qt::PointingHandCursor);
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != label_)
            return false;
        switch (e->type()) {
        case QEvent::Enter:
            label_->setStyleSheet(QStringLiteral("color: blue"));
            break;
        case QEvent::Leave:
            label_->setStyleSheet(QStringLiteral("color: black"));
            break;
        case QEvent::MouseButtonRelease:
            onClick_();
            return true;
        default:
            break;
        }
        return false;
    }
private:
    QLabel* label_;
    std::function<void()> onClick_;
};

// Gives the grid another model; the selection model of the one before goes with it.
void setGridModel(QTableView* grid, QAbstractItemModel* model)
{
    if (grid->model() == model)
        return;
    QItemSelectionModel* old = grid->selectionModel();
    grid->setModel(model);
    delete old;
}

// The least widths of the list view and of the database view; the window is widened to a whole
// line of the monitor.
constexpr int kNarrowWidth = 310;
constexpr int kWideWidth = 540;

} // namespace

TTestadaptor::TTestadaptor(QWidget* parent) : VtlForm(QStringLiteral("Busmonitor"), parent)
{
    BusMTable = new TTable(QStringLiteral("adaptor.dbf"), this);

    auto* lay = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    QMenu* bestand = menuBar->addMenu(QStringLiteral("Bestand"));
    bestand->addAction(QStringLiteral("Sluiten"));
    QMenu* opties = menuBar->addMenu(QStringLiteral("Opties"));
    Autoclear = opties->addAction(QStringLiteral("Autoclear"));
    Autoclear->setCheckable(true);
    Autoclear->setChecked(true);
    // Checked and without action of its own: a click does not uncheck it.
    connect(Autoclear, &QAction::toggled, this, [this](bool on) {
        if (!on)
            Autoclear->setChecked(true);
    });
    Autoclear->setToolTip(QStringLiteral("Aan: sturen vanuit de software zal de busmonitor leegmaken en "
                                         "de gegevens bovenaan plaatsen."));
    QMenu* help = menuBar->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("Help"));
    lay->setMenuBar(menuBar);

    auto* title = new QLabel(QStringLiteral("Busmonitor"), this);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    lay->addWidget(title);

    asciicodes = new QListWidget(this);
    asciicodes->setUniformItemSizes(true);
    asciicodes->setSelectionMode(QAbstractItemView::SingleSelection);
    asciicodes->setObjectName(QStringLiteral("asciicodes"));
    asciicodes->setAccessibleName(QStringLiteral("Busmonitor"));   // found by screen readers and test drivers
    // The list and the grid take turns in one place of the window: the grid of the database view
    // lies where the list was, as large, and neither moves when the other is shown.
    auto* views = new QWidget(this);
    viewStack = new QStackedLayout(views);
    viewStack->addWidget(asciicodes);
    lay->addWidget(views, 1);

    gridModel = new TableModel(BusMTable, this);
    gridModel->setColumns({{QStringLiteral("GROEP"), QStringLiteral("Groep")},
                           {QStringLiteral("ADRES"), QStringLiteral("Adres")},
                           {QStringLiteral("UITGANG"), QStringLiteral("Omschrijving")},
                           {QStringLiteral("FUNCTIE"), QStringLiteral("Functie")},
                           {QStringLiteral("WAARDE"), QStringLiteral("Datum")},
                           {QStringLiteral("KLOK"), QStringLiteral("Tijd")}});
    // The grid gets its model only while it is shown: a view keeps a header section for every
    // row of its model, which for a monitor table of millions of lines is tens of megabytes that
    // the hidden grid does not need. Its rows have one height, never measured row by row.
    testwaarde = new QTableView(this);
    testwaarde->setEditTriggers(QAbstractItemView::NoEditTriggers);
    testwaarde->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    viewStack->addWidget(testwaarde);
    viewStack->setCurrentWidget(asciicodes);

    naardata = new QLabel(QStringLiteral("Naar de database....."), this);
    naardata->setToolTip(QStringLiteral("Schakel over naar de databaseweergave."));
    new LinkLabelFilter(naardata, [this] { ui::guarded([this] { naardataClick(); }); });
    naarorig = new QLabel(QStringLiteral("Naar originele weergave..."), this);
    naarorig->setToolTip(QStringLiteral("Schakel over naar de standaard weergave."));
    new LinkLabelFilter(naarorig, [this] { ui::guarded([this] { naarorigClick(); }); });
    lay->addWidget(naardata);
    lay->addWidget(naarorig);

    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Wis Lijst"), this);
    BitBtn1->setToolTip(QStringLiteral("Wis de gegevens in de busmonitorlijst."));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    schrijf = new QPushButton(QStringLiteral("schrijf"), this);
    schrijf->setVisible(false);
    connect(schrijf, &QPushButton::clicked, this, [this] { ui::guarded([this] { schrijfClick(); }); });
    buttons->addWidget(BitBtn1);
    buttons->addWidget(schrijf);
    buttons->addStretch(1);
    lay->addLayout(buttons);

    // The send path empties the monitor through this when "Autoclear" is ticked.
    shared().monitorAutoclear = [w = QPointer<TTestadaptor>(this)] {
        if (w && w->Autoclear->isChecked())
            w->BitBtn1Click();
    };

    FormCreate();
}

int TTestadaptor::lineWidth() const
{
    // The longest line the receive path writes: a function name, group, address, a name as long
    // as a module name field (35 characters), the time and the date.
    const QFontMetrics fm = asciicodes->fontMetrics();
    int function = 0;
    for (int c = 0; c < 16; ++c)
        function = std::max(function, fm.horizontalAdvance(bus::functionName(c)));
    const int text = function + fm.horizontalAdvance(QStringLiteral("   15   255   ")) + fm.averageCharWidth() * 35 +
                     fm.horizontalAdvance(QStringLiteral("   23:59:59    31/12/2099"));
    const QMargins m = layout() ? layout()->contentsMargins() : QMargins();
    const int want = text + 2 * asciicodes->frameWidth() +
                     asciicodes->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12 + m.left() + m.right();
    return std::min(std::max(kNarrowWidth, want), screenfit::room(this).width());
}

void TTestadaptor::FormCreate()
{
    // As wide as a line of the list and as the grid of the database view: the window keeps its
    // size when the view changes.
    resize(std::max(kWideWidth, lineWidth()), std::max(height(), 480));
    naarorig->setVisible(false);
    naardata->setVisible(true);
}

void TTestadaptor::addLine(const QString& line, const QString& group, const QString& address,
                           const QString& function, const QString& name, const QString& time,
                           const QString& date)
{
    if (lineBatch_ > 0)
        pendingLines_.append(line);
    else
        asciicodes->addItem(line);
    grp.append(group);
    adr.append(address);
    fct.append(function);
    tekstref.append(name);
    uren.append(time);
    datu.append(date);
}

void TTestadaptor::endLines()
{
    if (lineBatch_ > 0 && --lineBatch_ == 0)
        flushLines();
}

void TTestadaptor::linesDue()
{
    if (lineBatch_ == 0) {
        schrijfClick();
        return;
    }
    dueLines_ = fct.size();
    duePending_ = pendingLines_.size();
}

void TTestadaptor::flushLines()
{
    // The gathered lines are shown also when the write fails.
    auto show = qScopeGuard([this] {
        if (pendingLines_.isEmpty())
            return;
        // One insertion for the whole batch: the list lays itself out once, not once per line.
        asciicodes->addItems(pendingLines_);
        pendingLines_.clear();
    });
    if (dueLines_ > 0) {
        const qsizetype k = std::min(dueLines_, fct.size());
        const qsizetype shown = std::min(duePending_, pendingLines_.size());
        dueLines_ = duePending_ = 0;
        // What the list showed when the write fell due goes with the stored lines.
        if (schrijfLines(k))
            pendingLines_.remove(0, shown);
    }
}

void TTestadaptor::schrijfClick()
{
    flushLines();
    schrijfLines(fct.size());
}

bool TTestadaptor::schrijfLines(qsizetype n)
{
    if (n <= 0)
        return false;
    // A table closed by the window's close or a failed archive is opened again first; when that
    // is not possible the lines are kept for the next write.
    if (!BusMTable->Active()) {
        Tmainform* m = forms().mainform;
        if (!m || m->projectnaam.isEmpty())
            return false;
        if (!fileExists(m->projectFolder() + kSep + QStringLiteral("adaptor.dbf")))
            return false;
        try {
            m->tabelopenen(BusMTable);
        } catch (const DbfError&) {
            return false;
        }
        if (!BusMTable->Active())
            return false;
    }
    // Step 1.1: the first line of each list is the selected one (the column lists have no
    // selection of their own). A write that succeeds empties the list, so only a failed one
    // leaves a selection to see (selecting in a list of hundreds of lines lays all of them out).
    auto selectFirst = [this] {
        if (asciicodes->count() > 0)
            asciicodes->setCurrentRow(0);
    };
    // The column lists are the table's fields.
    const QList<LogColumn> columns{{"waarde", &datu}, {"functie", &fct}, {"groep", &grp},
                                   {"adres", &adr},   {"Klok", &uren},   {"uitgang", &tekstref}};
    // Every line in one write, as a log: adaptor.dbf records what went over the bus, so its
    // writes go without the journal and the flushes of a change; a kill still leaves it whole
    // (appendLogColumns). When the write fails (disk full) nothing of it is in the table, and
    // the lines go in one by one: those that fit are stored, only the others are kept for the
    // next write.
    qsizetype stored = 0;
    try {
        appendLogColumns(*BusMTable, columns, 0, n);
        stored = n;
    } catch (const DbfError&) {
        try {
            for (; stored < n; ++stored)
                appendLogColumns(*BusMTable, columns, stored, 1);
        } catch (const DbfError&) {
            for (QStringList* l : {&grp, &adr, &fct, &tekstref, &uren, &datu})
                l->remove(0, std::min(stored, l->size()));
            selectFirst();
            throw;
        }
    }
    asciicodes->clear();
    for (QStringList* l : {&grp, &adr, &fct, &tekstref, &uren, &datu})
        l->remove(0, std::min(n, l->size()));
    return true;
}

void TTestadaptor::naardataClick()
{
    schrijfClick();
    gridModel->reload();
    setGridModel(testwaarde, gridModel);
    viewStack->setCurrentWidget(testwaarde);
    naarorig->setVisible(true);
    naardata->setVisible(false);
}

void TTestadaptor::naarorigClick()
{
    viewStack->setCurrentWidget(asciicodes);
    setGridModel(testwaarde, nullptr);
    naarorig->setVisible(false);
    naardata->setVisible(true);
}

void TTestadaptor::BitBtn1Click()
{
    pendingLines_.clear();
    duePending_ = 0;
    asciicodes->clear();
}

void TTestadaptor::FormClose()
{
    schrijfClick();
    BusMTable->Close();
}

} // namespace vtl
