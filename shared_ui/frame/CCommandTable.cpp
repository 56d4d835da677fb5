/*
 * Keeps one entry per command id (its action, handler, enabled rule and check-mark rule) and
 * routes every trigger through Run. Run refreshes all actions, checks the entry and passes a copy
 * of its handler to Guard. Guard checks the gate, runs the handler through Guarded with a
 * reporter, re-applies the rules, then runs the after-run handler. Of walks up a widget's parents
 * to find the nearest table, and GuardEntry uses it for dialogs. Any rule that throws counts as
 * false, so a faulty rule disables or unchecks a command rather than breaking the menu.
 */
#include "shared_ui/frame/CCommandTable.h"

#include "shared_ui/dialogs/DialogWarning.h"
#include "shared_ui/services/CommandAction.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <stdexcept>
#include <string>

namespace kxres {

CCommandTable::CCommandTable(QWidget *owner, ErrorReporter report)
    : QObject(owner)
    , m_owner(owner)
    , m_report(std::move(report))
{}

QAction *CCommandTable::Add(QMenu *menu, int id, const QString &text, Handler run, Rule enabled,
                            const QKeySequence &shortcut)
{
    // The action is parented to the owner when there is one, else to the table. Its trigger calls
    // Run, so the rules are checked again when it fires, even if the enabled state shown is stale.
    QAction *action = AddCommandAction(m_owner ? static_cast<QObject *>(m_owner) : this, menu, id, text, shortcut,
                                       [this](int command) { Run(command); });
    // operator[] creates the entry or overwrites an existing one, so adding an id twice replaces
    // its handler and rule and tracks only the newer action.
    Entry &entry = m_commands[id];
    entry.action = action;
    entry.run = std::move(run);
    entry.enabled = std::move(enabled);
    // Only this action gets its initial state here; later changes in the rules show only after
    // Update.
    action->setEnabled(Allowed(entry));
    return action;
}

// Lookup for Bind and SetChecked: an unknown id such as 42 throws "No menu command has the id 42."
// instead of creating an empty entry.
CCommandTable::Entry &CCommandTable::Added(int id)
{
    const auto it = m_commands.find(id);
    if (it == m_commands.end())
        throw std::invalid_argument("No menu command has the id " + std::to_string(id) + ".");
    return it->second;
}

void CCommandTable::Bind(int id, Handler run, Rule enabled)
{
    Entry &entry = Added(id);
    entry.run = std::move(run);
    entry.enabled = std::move(enabled);
    // Update refreshes every action, not just this one, since a new handler can change more than
    // its own command.
    Update();
}

void CCommandTable::SetChecked(int id, Rule checked)
{
    Entry &entry = Added(id);
    entry.checked = std::move(checked);
    entry.action->setCheckable(true);
    Update();
}

QAction *CCommandTable::Action(int id) const
{
    const auto it = m_commands.find(id);
    return it == m_commands.end() ? nullptr : it->second.action;
}

// The checks short-circuit in order (handler, gate, rule), so a command's own rule is not called
// while the gate is closed.
bool CCommandTable::Allowed(const Entry &entry) const
{
    // A rule that fails counts as "not now": the guard is for handlers, not for menus.
    try {
        return entry.run && (!m_gate || m_gate()) && (!entry.enabled || entry.enabled());
    } catch (...) {
        return false;
    }
}

bool CCommandTable::Run(int id)
{
    // All actions are refreshed first, so a shortcut that fires on stale state is still judged by
    // the current rules.
    Update();
    const auto it = m_commands.find(id);
    if (it == m_commands.end() || !Allowed(it->second))
        return false;
    // The handler may replace the table's entries: run a copy.
    const Handler run = it->second.run;
    return Guard(run);
}

bool CCommandTable::Guard(const Handler &run)
{
    // The gate is checked again because Guard can be called directly, not only from Run; a gate
    // that throws counts as closed.
    bool open = true;
    try {
        open = !m_gate || m_gate();
    } catch (...) {
        open = false;
    }
    if (!open)
        return false;
    // Errors go to the reporter given at construction when there is one, else to a warning box
    // over the owner.
    const auto report = [this](const QString &text) {
        if (m_report)
            m_report(text);
        else
            Warn(m_owner, text);
    };
    // The rules are re-applied after the handler because it may have changed what is allowed. The
    // after-run handler runs even when the command failed, and its own result is ignored.
    const bool ok = Guarded(report, run);
    Update();
    if (m_afterRun)
        Guarded(report, m_afterRun);
    return ok;
}

CCommandTable *CCommandTable::Of(const QWidget *widget)
{
    // Only direct children are searched at each level, walking upward, so the nearest ancestor
    // that owns a table wins.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *table = w->findChild<CCommandTable *>(QString(), Qt::FindDirectChildrenOnly))
            return table;
    }
    return nullptr;
}

bool CCommandTable::GuardEntry(QWidget *widget, const Handler &run)
{
    if (CCommandTable *table = Of(widget))
        return table->Guard(run);
    // Without a table there is no gate, no Update and no after-run handler; only the error guard
    // remains, warning over the widget itself.
    return Guarded([widget](const QString &text) { Warn(widget, text); }, run);
}

void CCommandTable::Update()
{
    for (auto &[id, entry] : m_commands) {
        entry.action->setEnabled(Allowed(entry));
        if (entry.checked) {
            bool checked = false;
            // A check rule that throws leaves the action unchecked.
            try {
                checked = entry.checked();
            } catch (...) {}
            entry.action->setChecked(checked);
        }
    }
}

void CCommandTable::UpdateOnShow(QMenu *menu)
{
    // Rules are applied just before the menu appears, so its items match the current state; Qt
    // ends the connection when either object is destroyed.
    connect(menu, &QMenu::aboutToShow, this, &CCommandTable::Update);
}

} // namespace kxres
