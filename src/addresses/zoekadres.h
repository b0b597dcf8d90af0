#pragma once
#include "core/vtlform.h"
#include "dbf/table.h"

class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QTableView;

namespace vtl {

class TableModel;

// "Zoek een adres in alle databases": every line of the action tables that sends to a target,
// listed in zoekadres.dbf; a listed line leads back to the window that edits it.
class Tzoekadres : public VtlForm {
    Q_OBJECT
public:
    explicit Tzoekadres(QWidget* parent = nullptr);
    TTable* Table1;  // "zoekadres.dbf"
    TableModel* gridModel = nullptr;

    QLineEdit *zgroep, *zadres, *znaam;
    QTableView* zoekadrgrid;
    QProgressBar* bezig;
    QPushButton *start, *wislijst, *zoek;
    QMenuBar* MainMenu1;
    QMenu *Bestand, *Help, *PopupMenu1;
    QAction *Afsluiten1, *Help2, *Zoekadres1, *Keerterug1, *Print1;

    bool herzoeken = false;
    QString herzoeknaam, herzoekadres, herzoekgroep;

    // The address search request of every requester: a fresh list for this target.
    void request(const QString& adres, const QString& groep, const QString& naam);

    void wislijstClick();
    Q_INVOKABLE void zoekClick();
    void startClick();
    void zoekadrgridDblClick();
    void Zoekadres1Click();
    void FormCreate();
    void Help2Click();
    void Afsluiten1Click() { Close(); }
    void Print1Click() {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool openList();
    QString field(const char* name) const;
    // The current row's source line, checked to still hold the listed module; 0 after a message.
    int checkedLine(TTable* source, const char* moduleField);
};

} // namespace vtl
