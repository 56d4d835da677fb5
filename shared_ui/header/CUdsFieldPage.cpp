/*
 * Builds a read-only page of named groups, with one line edit per label, and keeps each edit
 * reachable by its label. Fill empties every field when given no signal and otherwise hands the
 * signal to FillFrom. FieldText and SetField do nothing harmful for labels the page does not have.
 * The static helpers format ints, doubles and strings for the fields; Real switches to exponent
 * notation when fixed notation would lose a value's digits.
 */
#include "shared_ui/header/CUdsFieldPage.h"

#include <cmath>

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kxres {

CUdsFieldPage::CUdsFieldPage(const QString &caption, const std::vector<Group> &groups, QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    for (const Group &group : groups) {
        auto *box = new QGroupBox(group.first, this);
        auto *columns = new QHBoxLayout(box);
        // Long groups are shown in two columns.
        const int perColumn =
            group.second.size() > 8 ? (group.second.size() + 1) / 2 : static_cast<int>(group.second.size());
        QFormLayout *form = nullptr;
        for (int i = 0; i < group.second.size(); ++i) {
            // A new form, and so a new column, starts every perColumn labels.
            if (i % perColumn == 0) {
                form = new QFormLayout();
                form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
                columns->addLayout(form, 1);
            }
            const QString &label = group.second[i];
            auto *edit = new QLineEdit(box);
            edit->setReadOnly(true);
            // The label doubles as the object name, so the field can also be found with findChild.
            edit->setObjectName(label);
            form->addRow(label, edit);
            m_fields.insert(label, edit);
            m_labels << label;
        }
        layout->addWidget(box);
    }
    // The stretch keeps the groups at the top when the page is taller than they are.
    layout->addStretch(1);
}

CUdsFieldPage::~CUdsFieldPage() = default;

void CUdsFieldPage::Fill(const kx::CNSignal *signal)
{
    if (signal == nullptr) {
        ClearFields();
        return;
    }
    FillFrom(*signal);
}

QString CUdsFieldPage::FieldText(const QString &label) const
{
    const auto it = m_fields.find(label);
    // An unknown label gives an empty string, the same as an empty field.
    return it == m_fields.end() ? QString() : it.value()->text();
}

void CUdsFieldPage::SetField(const QString &label, const QString &value)
{
    const auto it = m_fields.find(label);
    if (it != m_fields.end()) {
        it.value()->setText(value);
        // The cursor goes back to 0 so that a long value shows its beginning.
        it.value()->setCursorPosition(0);
    }
}

void CUdsFieldPage::ClearFields()
{
    for (QLineEdit *edit : m_fields)
        edit->clear();
}

QString CUdsFieldPage::Int(int value)
{
    return QString::number(value);
}

QString CUdsFieldPage::Real(double value)
{
    // Six decimals, unless they keep fewer than three digits of a small value (a step
    // of 1e-9 is no 0.000000) or a large one would take up to 39 digits.
    const QString fixed = QString::asprintf("%f", value);
    // Zero and non-finite values keep the "%f" text, e.g. "0.000000" or "inf".
    if (!std::isfinite(value) || value == 0.0)
        return fixed;
    // Digits are counted from the first non-zero one: 0.00012 gives "0.000120" with 3 digits and
    // stays fixed, while 1e-9 gives "0.000000" with 0 digits and becomes "1.000000e-09".
    int digits = 0;
    for (const QChar c : fixed)
        if (c.isDigit() && (digits > 0 || c != QLatin1Char('0')))
            ++digits;
    if (digits < 3 || std::fabs(value) >= 1.0e9)
        return QString::asprintf("%e", value);
    return fixed;
}

QString CUdsFieldPage::Text(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace kxres
