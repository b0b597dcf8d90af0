/*
 * Builds an on-screen AZERTY keyboard with a numeric pad, used to edit one regime name of the
 * thermostat window, over the character table ascii.dbf. regimeTextRequest stores the mode (regime
 * + 2) in ascicode, loads the regime's text and opens the window modally. FormActivate turns that
 * mode into request_, which enables the sign keys and the text panel only while a request is open.
 * Every typing key writes through appendText into edit1, and appendText does nothing while no
 * request is open. Zend pads the text and writes it back into the thermostat window's regime
 * field, and FormClose clears request_ again.
 */
#include "displays/asci.h"

#include "core/forms.h"
#include "dbf/tablemodel.h"
#include "displays/display_mod.h"
#include "platform/a11y.h"
#include "platform/ui.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace vtl {

namespace {

// Each string is one keyboard row: a letter's place in its string is its grid column, and the
// bottom row starts one column further right to leave column 0 for Shift.
const char* const kAzerty[3] = {"AZERTYUIOP", "QSDFGHJKLM", "WXCVBN"};

// A sign key beside the letters says the sign it shows (and types), whichever Shift chose;
// the signs that the numeric pad has too are told apart from the pad's keys.
void nameSignKey(QPushButton* key)
{
    // These are the eight captions the four sign keys can carry in either Shift state; the
    // fallback below names any other caption by its own text.
    static const std::pair<const char*, const char*> names[] = {
        {"?", "Vraagteken"}, {",", "Komma"},          {".", "Punt"},
        {";", "Puntkomma"},  {":", "Dubbelpunt"},     {"/", "Schuine streep (bij de letters)"},
        {"=", "Gelijkteken"}, {"+", "Plus (bij de letters)"}};
    // Each caption appears once, so the first match is the only match and the order of the table
    // does not matter.
    for (const auto& [sign, name] : names)
        if (key->text() == QLatin1String(sign)) {
            a11y::name(key, QString::fromUtf8(name));
            return;
        }
    a11y::name(key, key->text());
}

} // namespace

// Every key is built before the text panel and the grid, and the keyboard starts with Shift on.
// That is why the letters and the sign keys are created with upper-case and shifted captions.
Tasci::Tasci(QWidget* parent) : VtlForm(QStringLiteral("asci tabel"), parent)
{
    // The title bar shows no buttons: "Verlaten" and "Zend" close the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ascii = new TTable(QStringLiteral("ascii.dbf"), this);

    auto* top = new QVBoxLayout(this);
    auto* keys = new QGridLayout;
    top->addLayout(keys);
    // With no focus policy, clicking a key leaves keyboard focus where it was instead of moving it
    // to the button.
    auto key = [this](const QString& caption, const QString& name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setFocusPolicy(Qt::NoFocus);
        // A key is as wide as its caption needs, not a dialog button's 80 px: the keyboard then
        // fits a laptop screen (16 keys side by side).
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(caption) + 16);
        return b;
    };
    // Every click handler runs through ui::guarded, so one wrapper covers all keys.
    auto on = [this](QPushButton* b, auto fn) {
        connect(b, &QPushButton::clicked, this, [fn] { ui::guarded(fn); });
    };
    // Letters are created alphabetically, so letters[i] is always 'A' + i whatever row the layout
    // puts it on; the upper-case captions match the initial Shift state.
    for (int i = 0; i < 26; ++i) {
        const QString c(QChar(u'A' + i));
        letters[size_t(i)] = key(c, c);
        on(letters[size_t(i)], [this, i] { letterClick(i); });
    }
    // The row string gives the letter and the letter gives the index: 'Q' at row 1, position 0 is
    // letters[16], placed at (1, 0); 'W' at row 2, position 0 lands at (2, 1) because of the Shift
    // offset.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; kAzerty[row][col]; ++col)
            keys->addWidget(letters[size_t(kAzerty[row][col] - 'A')], row, col + (row == 2 ? 1 : 0));

    shift = key(QStringLiteral("Shift"), QStringLiteral("shift"));
    keys->addWidget(shift, 2, 0);
    on(shift, [this] { shiftClick(); });
    // These captions are the shifted set; shiftClick swaps all four for the unshifted set and
    // back.
    komma = key(QStringLiteral("?"), QStringLiteral("komma"));
    punt = key(QStringLiteral("."), QStringLiteral("punt"));
    deelteken = key(QStringLiteral(":"), QStringLiteral("deelteken"));
    gelijk = key(QStringLiteral("="), QStringLiteral("gelijk"));
    // Row 2 holds W to N in columns 1 to 6, so the four sign keys take columns 7 to 10 and the
    // second Shift takes column 11.
    int col = 7;
    for (QPushButton* b : {komma, punt, deelteken, gelijk}) {
        keys->addWidget(b, 2, col++);
        // A click types whatever caption the key shows at that moment.
        on(b, [this, b] { captionClick(b); });
    }
    shift2 = key(QStringLiteral("Shift"), QStringLiteral("shift2"));
    keys->addWidget(shift2, 2, col);
    a11y::name(shift2, QStringLiteral("Tweede Shift"));
    space1 = key(QStringLiteral("Spatie"), QStringLiteral("space1"));
    // The space bar spans six columns, 2 to 7, under the bottom letter row.
    keys->addWidget(space1, 3, 2, 1, 6);
    on(space1, [this] { appendText(QStringLiteral(" ")); });
    // The keys without an action lie where an AZERTY keyboard has them: "^" and "$" after P,
    // "%" and the micro sign after M.
    const struct {
        const char* caption;
        int row, col;
    } inert[] = {{"^", 0, 10}, {"$", 0, 11}, {"%", 1, 10}, {"\u00B5", 1, 11}};
    for (const auto& k : inert) {
        QPushButton* b = key(QString::fromUtf8(k.caption), QStringLiteral("inert"));
        b->setEnabled(false);
        keys->addWidget(b, k.row, k.col);
        inertKeys.append(b);
    }

    // Numeric pad.
    auto* pad = new QGridLayout;
    // The pad occupies four rows and columns 14 to 17 of the key grid, to the right of backspace.
    keys->addLayout(pad, 0, 14, 4, 4);
    slash = key(QStringLiteral("/"), QStringLiteral("slash"));
    ster = key(QStringLiteral("*"), QStringLiteral("ster"));
    min = key(QStringLiteral("-"), QStringLiteral("min"));
    plus = key(QStringLiteral("+"), QStringLiteral("plus"));
    // A second "+" key at the bottom of the pad types the same sign as plus; only its accessible
    // name tells the two apart.
    Button8 = key(QStringLiteral("+"), QStringLiteral("Button8"));
    a11y::name(Button8, QStringLiteral("Plus (onderaan)"));
    punt2 = key(QStringLiteral("."), QStringLiteral("punt2"));
    pad->addWidget(slash, 0, 1);
    pad->addWidget(ster, 0, 2);
    pad->addWidget(min, 0, 3);
    on(slash, [this] { appendText(QStringLiteral("/")); });
    on(ster, [this] { appendText(QStringLiteral("*")); });
    on(min, [this] { appendText(QStringLiteral("-")); });
    on(plus, [this] { appendText(QStringLiteral("+")); });
    on(Button8, [this] { appendText(QStringLiteral("+")); });
    on(punt2, [this] { appendText(QStringLiteral(".")); });
    // Pointers to the ten digit fields let one loop create, name, connect and place them all.
    QPushButton** digits[10] = {&nul0, &een, &twee, &drie, &vier, &vijf, &zes, &zeven, &acht, &negen};
    const char* digitNames[10] = {"nul0", "een", "twee", "drie", "vier", "vijf", "zes", "zeven", "acht", "negen"};
    for (int d = 0; d < 10; ++d) {
        *digits[d] = key(QString::number(d), QString::fromLatin1(digitNames[d]));
        a11y::name(*digits[d], QStringLiteral("Cijfer %1").arg(d));
        on(*digits[d], [this, d] { digitClick(d); });
        // Digits 1 to 9 fill a 3×3 block from the bottom up, at row 3 - (d-1)/3 and column
        // (d-1)%3. So 1 goes to (3,0), 5 to (2,1) and 9 to (1,2), while 0 spans two columns of row
        // 4 beside punt2.
        if (d == 0)
            pad->addWidget(nul0, 4, 0, 1, 2);
        else
            pad->addWidget(*digits[d], 3 - (d - 1) / 3, (d - 1) % 3);
    }
    pad->addWidget(punt2, 4, 2);
    // Keys that show a sign say what they are.
    const std::pair<QPushButton*, const char*> signs[] = {
        {slash, "Schuine streep"}, {ster, "Sterretje"}, {min, "Min"}, {plus, "Plus"}, {punt2, "Punt (cijfers)"}};
    for (const auto& [b, what] : signs)
        a11y::name(b, QString::fromLatin1(what));
    // These keys are named only after their captions are set; shiftClick renames them each time it
    // changes the captions.
    for (QPushButton* b : {komma, punt, deelteken, gelijk})
        nameSignKey(b);
    // plus spans pad rows 1-2 and Button8 spans rows 3-4 of column 3, below min.
    pad->addWidget(plus, 1, 3, 2, 1);
    pad->addWidget(Button8, 3, 3, 2, 1);

    backspace = key(QStringLiteral("BCKSP"), QStringLiteral("backspace"));
    keys->addWidget(backspace, 0, 12, 1, 2);
    on(backspace, [this] { backspaceClick(); });
    verlaten = key(QStringLiteral("Verlaten"), QStringLiteral("verlaten"));
    keys->addWidget(verlaten, 3, 10, 1, 2);
    on(verlaten, [this] { verlatenClick(); });

    // Text panel.
    scherm = new QFrame(this);
    scherm->setObjectName(QStringLiteral("scherm"));
    auto* sl = new QHBoxLayout(scherm);
    edit1 = new QLineEdit(scherm);
    edit1->setObjectName(QStringLiteral("edit1"));
    // At most 8 characters typed; the keys and "Zend" write past that.
    edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,8}")), edit1));
    a11y::name(edit1, QStringLiteral("Tekst"));
    lengte = new QLabel(QStringLiteral("0"), scherm);
    lengte->setObjectName(QStringLiteral("lengte"));
    zend = key(QStringLiteral("Zend"), QStringLiteral("zend"));
    wis = key(QStringLiteral("Wis scherm"), QStringLiteral("wis"));
    // Moved into the panel so they hide and show with it.
    zend->setParent(scherm);
    wis->setParent(scherm);
    sl->addWidget(edit1);
    sl->addWidget(lengte);
    sl->addWidget(wis);
    sl->addWidget(zend);
    top->addWidget(scherm);
    on(zend, [this] { zendClick(); });
    on(wis, [this] { wisClick(); });
    // lengte follows every change of edit1, whether typed, set by a key or set by Zend.
    connect(edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    // The panel stays hidden until FormActivate finds an open request.
    scherm->hide();

    DBGrid1 = new QTableView(this);
    gridModel = new TableModel(ascii, this);
    DBGrid1->setModel(gridModel);
    top->addWidget(DBGrid1);
    // FormActivate reads this visibility: with the grid shown, the window acts as the table editor
    // and no request opens.
    DBGrid1->hide();
    // Paints the Shift caption red to match shiftOn_, which starts true.
    setShiftLook();
    // FormClose returns the height to this 266.
    resize(760, 266);
}

void Tasci::setShiftLook()
{
    QPalette p = shift->palette();
    // The caption is red while shifted and black otherwise; only the first Shift key shows the
    // state.
    p.setColor(QPalette::ButtonText, shiftOn_ ? Qt::red : Qt::black);
    shift->setPalette(p);
}

void Tasci::regimeTextRequest(int regime, const QString& text)
{
    // Regime 1 gives mode 3 and regime 5 gives mode 7, the range that FormActivate and typing()
    // accept.
    ascicode = regime + 2;
    edit1->setText(text);
    ShowModal();
}

void Tasci::FormActivate()
{
    // The editor of the settings window (grid shown) always opens inert; only a regime text
    // request opens the keyboard, and its "Zend" goes to that request's regime.
    request_ = (ascicode >= 3 && ascicode <= 7 && DBGrid1->isHidden()) ? ascicode : 0;
    // Letters, digits, space and backspace stay enabled; the letter, digit and append handlers
    // check typing() themselves.
    for (QPushButton* b : {komma, punt, deelteken, gelijk, shift, shift2, slash, ster, min, plus, punt2})
        b->setEnabled(typing());
    scherm->setVisible(typing());
    if (typing())
        zend->setText(QStringLiteral("Zend door naar Regime %1").arg(request_ - 2));
}

void Tasci::FormClose()
{
    // The Shift state is not reset here, so the keyboard reopens in the case it was left in.
    request_ = 0;
    resize(width(), 266);
    DBGrid1->hide();
}

void Tasci::letterClick(int i)
{
    // Clicks while inert are ignored, and so are indices outside 0..25.
    if (!typing() || i < 0 || i > 25)
        return;
    const QChar c(QChar(u'A' + i));
    appendText(shiftOn_ ? QString(c) : QString(c.toLower()));
}

void Tasci::digitClick(int d)
{
    // Digits type only while Shift is on; unshifted, a digit key does nothing.
    if (typing() && shiftOn_)
        appendText(QString::number(d));
}

void Tasci::captionClick(QPushButton* key)
{
    // There is no typing() check here: appendText makes the click inert when no request is open.
    appendText(key->text());
}

void Tasci::appendText(const QString& s)
{
    if (typing())
        edit1->setText(edit1->text() + s);   // keys append past the typing limit
}

void Tasci::shiftClick()
{
    if (!typing())
        return;
    // Flips the state, then re-captions all 26 letters and the four sign keys. Shifted, the sign
    // keys read "?", ".", "/", "+"; unshifted, they read ",", ";", ":", "=".
    shiftOn_ = !shiftOn_;
    for (int i = 0; i < 26; ++i) {
        const QChar c(QChar(u'A' + i));
        letters[size_t(i)]->setText(shiftOn_ ? QString(c) : QString(c.toLower()));
    }
    const QStringList caps = shiftOn_ ? QStringList{QStringLiteral("?"), QStringLiteral("."), QStringLiteral("/"), QStringLiteral("+")}
                                      : QStringList{QStringLiteral(","), QStringLiteral(";"), QStringLiteral(":"), QStringLiteral("=")};
    komma->setText(caps[0]);
    punt->setText(caps[1]);
    deelteken->setText(caps[2]);
    gelijk->setText(caps[3]);
    // The accessible names follow the new captions.
    for (QPushButton* b : {komma, punt, deelteken, gelijk})
        nameSignKey(b);
    setShiftLook();
}

void Tasci::backspaceClick()
{
    // Removes one character from the end, and an empty text is left as it is. Unlike the typing
    // keys, it does not check typing().
    const QString t = edit1->text();
    if (!t.isEmpty())
        edit1->setText(t.left(t.size() - 1));
}

void Tasci::wisClick()
{
    if (typing())
        edit1->clear();
}

void Tasci::zendClick()
{
    if (!typing())
        return;
    // request_ is 3..7 here, so regime is 1..5, an index that exists in rt.
    const int regime = request_ - 2;
    // Eight spaces are always added: "DAG" becomes "DAG" followed by eight spaces, 11 characters
    // in all. That padded text goes into both edit1 and the regime field.
    const QString text = edit1->text() + QString(8, QLatin1Char(' '));
    edit1->setText(text);
    // When the thermostat window does not exist, only edit1 changes before the window closes.
    if (Tdisplay_mod* d = forms().display_mod)
        d->rt[size_t(regime)]->setText(text);
    Close();
}

void Tasci::verlatenClick()
{
    Close();
}

void Tasci::Edit1Change()
{
    // Counts every character, the padding added by Zend included.
    lengte->setText(QString::number(edit1->text().size()));
}

} // namespace vtl
