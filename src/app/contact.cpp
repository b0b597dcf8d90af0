/*
 * Builds the contact dialog: a title, a version label, two link labels and an OK button. The
 * version is read from the main form's program version each time the form activates, and a click
 * on either link is passed to the main form's contact or website handler; every click runs through
 * ui::guarded.
 */
#include "app/contact.h"

#include "core/forms.h"
#include "app/sdimain.h"
#include "platform/ui.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vtl {

TContact::TContact(QWidget* parent) : VtlForm(QStringLiteral("Contactpagina"), parent)
{
    auto* title = new QLabel(QStringLiteral("Vantrel Configuratie"), this);
    versie = new QLabel(this);
    // Wraps the HTML-escaped text in a dummy anchor, so activating the link calls the given member
    // handler instead of following a URL.
    auto link = [this](const QString& text, void (TContact::*handler)()) {
        auto* l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()), this);
        l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        connect(l, &QLabel::linkActivated, this, [this, handler] { ui::guarded([this, handler] { (this->*handler)(); }); });
        return l;
    };
    Label2 = link(maker::kContactMail, &TContact::Label2Click);
    Label1 = link(maker::kWebsite, &TContact::Label1Click);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    connect(Button1, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button1Click(); }); });
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(title);
    lay->addWidget(versie);
    lay->addWidget(Label2);
    lay->addWidget(Label1);
    lay->addWidget(Button1, 0, Qt::AlignRight);
}

void TContact::FormActivate()
{
    // Set at activation rather than in the constructor, so it shows the main form's value at that
    // moment.
    versie->setText(QStringLiteral("Versie ") + forms().mainform->programmaversie);
}

void TContact::Label2Click()
{
    forms().mainform->Contacteerons1Click();
}

void TContact::Label1Click()
{
    forms().mainform->Bezoekonzewebsite1Click();
}

} // namespace vtl
