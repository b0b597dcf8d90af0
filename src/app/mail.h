// Tmail: "Email". The project's e-mail actions (mail.dbf): a Pager telegram of an action's
// address sends its mail. Also the SMTP and POP3 settings (ProjSett.ini, section Email), a test
// mail, and a test area that reads mailbox subjects and turns commands in them into telegrams.
#pragma once
#include "core/vtlform.h"
#include "dbf/table.h"
#include "platform/mailclient.h"
#include "app/mail_data.h"

#include <array>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QToolButton;

namespace vtl {

class TableModel;

class Tmail : public VtlForm {
    Q_OBJECT
public:
    explicit Tmail(QWidget* parent = nullptr);
    ~Tmail() override;

    TTable* Table1;  // "mail.dbf"
    QTableView* DBGrid1 = nullptr;
    TableModel* gridModel = nullptr;

    // "Het te zenden adres"
    QLineEdit *groep, *adres, *naammodule;
    QComboBox* functie;          // hidden: "Set", "Reset", "Toggle"
    // "Email"
    QLineEdit *extraom, *subject, *eadres;
    QPushButton *wijzigen, *bewaar, *annuleer, *verwijder, *voegtoe, *bewaarnieuw, *annuleernieuw;
    QPushButton *leesgeg, *laadadressen;     // hidden
    QToolButton *Image1, *Image2, *Image3, *Image4;   // first, previous, next, last
    QGroupBox* Navigatie;
    // "Server instellingen"
    QGroupBox* serverbox;
    QLineEdit *smtpserver, *smtppoort, *smtpemail, *smtppasw;
    QLineEdit *pop3server, *pop3poort, *pop3gebruiker, *pop3pasw, *afzenders;
    QLabel* afzendersNoot;   // under "Toegelaten afzenders": the From line is no proof of the sender
    QPushButton* BitBtn1;
    QPushButton* testknop;       // "Zend een test van het geselcteerde adres"
    // Test area
    QPushButton *Button2, *Button3, *zendadres;
    QListWidget* listbox1;
    QLineEdit *Label8, *Edit1, *Edit2, *Edit3;
    // Menus
    QAction *Database1, *Serverinstellingen1, *testzenden1, *Verzendenblokkeren1, *Expertmodeaan, *Afsluiten1;

    mail::MailClient* client;

    void FormActivate() override;
    void leesgegClick();
    void wijzigenClick();
    void extraomChange();
    void subjectChange() { extraomChange(); }
    void eadresChange() { extraomChange(); }
    void bewaarClick();
    void annuleerClick();
    void verwijderClick();
    void voegtoeClick();
    void bewaarnieuwClick();
    void annuleernieuwClick();
    void Image1Click();
    void Image2Click();
    void Image3Click();
    void Image4Click();
    void DBGrid1CellClick() { leesgegClick(); }
    void DBGrid1KeyUp() { leesgegClick(); }
    void Database1Click();
    void Serverinstellingen1Click();
    void BitBtn1Click();
    void testzenden1Click();
    void zendClick();            // the mail of the fields (a Pager telegram or the test button)
    void testzendClick();        // the test button: as zendClick, and says how it went
    void Verzendenblokkeren1Click() {}
    void ExpertmodeaanClick();
    void laadadressenClick();
    void Button2Click();         // reads the subjects of the mailbox
    void Button3Click();         // commands from the subjects read
    void zendadresClick();       // sends the command of Edit1, Edit2, Edit3
    void Afsluiten1Click() { Close(); }

    // The settings of ProjSett.ini into the fields (at activation and when a project opens).
    void readSettings();
    int mailboxCount() const { return int(headers_.size()); }

private:
    void setEditing(bool on);
    bool validAction(QString* reason) const;
    void mailFailed(const QString& reason, bool refused, const QString& serverLine, bool fromTest);
    void send(bool fromTest);    // the mail of the fields; a test says in the window why none went out
    void monitorLine(const QString& line);
    QString settingsFile() const;
    maildata::Limiter limiter_;
    QList<mail::Header> headers_;
    QHash<int, bool> fromTest_;
    int nextId_ = 1;
    bool loading_ = false;
    bool nieuweActie_ = false;   // "Zoek een nieuwe actie" pressed, not yet saved or cancelled
};

} // namespace vtl
