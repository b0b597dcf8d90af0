/*
 * Keeps the current window registry in a file-level pointer. forms() falls back to an empty
 * registry, so a caller gets null windows rather than a null reference when none is current.
 */
#include "core/forms.h"

#include <QMetaObject>
#include <QString>
#include <QWidget>

namespace vtl {

namespace {
Forms* g_current = nullptr;
Forms g_empty;  // what forms() gives when no registry exists: every window null
} // namespace

Forms* Forms::current()
{
    return g_current;
}

void Forms::makeCurrent(Forms* f)
{
    g_current = f;
}

QWidget* Forms::window(const QString& className) const
{
    for (QWidget* w : windows) {
        if (!w)
            continue;
        QString name = QString::fromLatin1(w->metaObject()->className());
        // The class name without its namespace: "vtl::TConfig" is compared as "TConfig".
        if (const qsizetype sep = name.lastIndexOf(QLatin1String("::")); sep >= 0)
            name = name.mid(sep + 2);
        if (name == className)
            return w;
    }
    return nullptr;
}

Forms& forms()
{
    return g_current ? *g_current : g_empty;
}

} // namespace vtl
