/*
 * Edits the four page margins as texts, together with their unit, inches or centimetres.
 * SetMargins fills the edits and the unit box. Switching the unit converts every numeric text in
 * place. OK builds a CPageMarginValues from the trimmed texts, checks it against the program's
 * landscape page with CPelloraDoc::MarginProblem, and keeps it only when no problem is found.
 * m_shownUnit records the unit the texts are currently written in, so a conversion runs only on a
 * real change.
 */
#include "Pellora/dialogs/CPageMarginSetup.h"

#include "Pellora/document/CPelloraDoc.h"
#include "shared_ui/dialogs/DialogWarning.h"
#include "shared_ui/kit/NumberParser.h"
#include "shared_ui/printing/PageSetup.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace pellora {

namespace {
// Used in both directions: inches to centimetres multiplies by it, and centimetres to inches
// divides by it.
constexpr double CentimetresPerInch = 2.54;
}

CPageMarginSetup::CPageMarginSetup(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Print Page Margin Setup"));
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    m_left = edit("left");
    m_right = edit("right");
    m_bottom = edit("bottom");
    m_top = edit("top");
    m_unit = new QComboBox(this);
    m_unit->setObjectName(QStringLiteral("unit"));
    m_unit->addItems({QStringLiteral("Inches"), QStringLiteral("Centimeters")});
    auto *byDefault = new QPushButton(QStringLiteral("Default"), this);
    byDefault->setObjectName(QStringLiteral("default"));
    auto *zero = new QPushButton(QStringLiteral("Zero Margin"), this);
    zero->setObjectName(QStringLiteral("zero"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Left"), m_left);
    form->addRow(QStringLiteral("Right"), m_right);
    form->addRow(QStringLiteral("Top"), m_top);
    form->addRow(QStringLiteral("Bottom"), m_bottom);
    form->addRow(QStringLiteral("Unit"), m_unit);
    auto *row = new QHBoxLayout;
    row->addWidget(byDefault);
    row->addWidget(zero);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPageMarginSetup::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(byDefault, &QPushButton::clicked, this, &CPageMarginSetup::OnDefault);
    connect(zero, &QPushButton::clicked, this, &CPageMarginSetup::OnZeroMargin);
    connect(m_unit, &QComboBox::currentIndexChanged, this, &CPageMarginSetup::OnUnitChanged);
    // Tab goes through the margins in the order they are shown.
    setTabOrder(m_left, m_right);
    setTabOrder(m_right, m_top);
    setTabOrder(m_top, m_bottom);
    setTabOrder(m_bottom, m_unit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // Fills the edits and the unit box from the member's starting values.
    SetMargins(m_margins);
}

void CPageMarginSetup::SetMargins(const CPageMarginValues &margins)
{
    m_margins = margins;
    m_left->setText(QString::fromStdString(margins.left));
    m_right->setText(QString::fromStdString(margins.right));
    m_top->setText(QString::fromStdString(margins.top));
    m_bottom->setText(QString::fromStdString(margins.bottom));
    // Blocks the combo's signal, so setting the index does not run OnUnitChanged and convert texts
    // that are already in the given unit.
    const QSignalBlocker block(m_unit);
    // Any unit other than 1 is shown as inches (index 0).
    m_shownUnit = margins.unit == 1 ? 1 : 0;
    m_unit->setCurrentIndex(m_shownUnit);
}

void CPageMarginSetup::SetUnit(int unit)
{
    // Not blocked: a change of index converts the shown texts through OnUnitChanged.
    m_unit->setCurrentIndex(unit == 1 ? 1 : 0);
}

std::array<QString, 4> CPageMarginSetup::Texts() const
{
    return {m_left->text(), m_right->text(), m_top->text(), m_bottom->text()};
}

// Fills the default texts without changing the unit, so they are read in whichever unit is shown.
void CPageMarginSetup::OnDefault()
{
    m_left->setText(QStringLiteral("1.0"));
    m_right->setText(QStringLiteral("0.5"));
    m_top->setText(QStringLiteral("0.5"));
    m_bottom->setText(QStringLiteral("0.5"));
}

void CPageMarginSetup::OnZeroMargin()
{
    for (QLineEdit *e : {m_left, m_right, m_top, m_bottom})
        e->setText(QStringLiteral("0.0"));
}

void CPageMarginSetup::OnUnitChanged(int unit)
{
    // Skips a repeat of the shown unit, and also -1, which the combo reports when it has no
    // current item.
    if (unit == m_shownUnit || unit < 0)
        return;
    // E.g. switching to Centimeters turns "1.0" into "2.540", and switching back to Inches turns
    // "2.540" into "1.000".
    const double factor = unit == 1 ? CentimetresPerInch : 1.0 / CentimetresPerInch;
    // A text that is no number stays as typed, for OK to point out.
    for (QLineEdit *e : {m_left, m_right, m_top, m_bottom}) {
        if (const std::optional<double> value = kxres::ParseDouble(e->text()))
            e->setText(QString::asprintf("%.3f", *value * factor));
    }
    // Recorded after the loop, so the next change converts from this unit.
    m_shownUnit = unit;
}

void CPageMarginSetup::accept()
{
    CPageMarginValues typed;
    typed.left = m_left->text().trimmed().toStdString();
    typed.right = m_right->text().trimmed().toStdString();
    typed.top = m_top->text().trimmed().toStdString();
    typed.bottom = m_bottom->text().trimmed().toStdString();
    // The unit comes from the combo, which matches the unit the texts were last converted to.
    typed.unit = m_unit->currentIndex() == 1 ? 1 : 0;
    // Every margin must be a number of 0 or more; the dialog stays open until it is.
    // ... and together they leave room on the program's page, which plots take landscape.
    QPageLayout page = kxres::ProgramPageLayout();
    page.setOrientation(QPageLayout::Landscape);
    // The page size in inches, against which MarginProblem checks the left+right and top+bottom
    // sums.
    const QSizeF pageInches = page.fullRect(QPageLayout::Inch).size();
    if (const std::string problem = CPelloraDoc::MarginProblem(typed, pageInches); !problem.empty()) {
        kxres::Warn(this, QString::fromStdString(problem));
        return;
    }
    // Only texts that passed the check are kept; Cancel leaves m_margins as it was.
    m_margins = typed;
    QDialog::accept();
}

} // namespace pellora
