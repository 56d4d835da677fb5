/*
 * A dialog for editing the six response surface intervals, laid out in two rows (start time,
 * window size) by three columns (From, To, Every) and filled from the given SurfaceParams. On OK,
 * accept reads each field in turn. It stops at the first one that is not a number, warns with that
 * field's name and puts focus on it. It then checks that both ranges run upward with a positive
 * step. Only when every check passes are the values stored in m_params and the dialog closed.
 */
#include "HIC/dialogs/CSurfaceParams.h"

#include "shared_ui/dialogs/DialogWarning.h"
#include "shared_ui/kit/NumberParser.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace hic {

CSurfaceParams::CSurfaceParams(const SurfaceParams &p, QWidget *parent)
    : QDialog(parent)
    , m_params(p)
{
    setWindowTitle(QStringLiteral("Enter Response Surface Intervals"));
    auto *grid = new QGridLayout(this);
    const char *columns[] = {"From", "To", "Every"};
    for (int c = 0; c < 3; ++c)
        grid->addWidget(new QLabel(QString::fromLatin1(columns[c]), this), 0, c + 1);
    grid->addWidget(new QLabel(QStringLiteral("Start time (sec)"), this), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Window Size (sec)"), this), 2, 0);
    const double values[] = {p.startFrom, p.startTo, p.startEvery, p.windowFrom, p.windowTo, p.windowEvery};
    for (int i = 0; i < 6; ++i) {
        m_edits[i] = new QLineEdit(QString::number(values[i], 'g', 6), this);
        // Edit i goes to row 1 + i/3 and column 1 + i%3, which matches the order of values. For
        // example, i = 4 (windowTo) lands in row 2, column 2, under "To".
        grid->addWidget(m_edits[i], 1 + i / 3, 1 + i % 3);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK goes to the overriding accept so the values are checked before the dialog closes; Cancel
    // uses the base reject and leaves m_params as it was passed in.
    connect(buttons, &QDialogButtonBox::accepted, this, &CSurfaceParams::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The buttons span all four columns on row 3, below both rows of edits.
    grid->addWidget(buttons, 3, 0, 1, 4);
}

void CSurfaceParams::accept()
{
    // The field a refused number came from, as the dialog labels it.
    static const char *const fields[6] = {"Start time (sec) From",  "Start time (sec) To",  "Start time (sec) Every",
                                          "Window Size (sec) From", "Window Size (sec) To", "Window Size (sec) Every"};
    double v[6];
    for (int i = 0; i < 6; ++i) {
        QString why;
        const std::optional<double> value = kxres::ParseDouble(m_edits[i]->text(), &why);
        if (!value) {
            kxres::Warn(this, QString::fromLatin1(fields[i]) + QStringLiteral(": ") + why);
            m_edits[i]->setFocus();
            return;
        }
        v[i] = *value;
    }
    const char *refusal = nullptr;
    // The checks run in order and only the first failure is reported. For example, From 10, To 5
    // with Every 0 warns about the interval, not the increment. Equal From and To values are
    // refused too.
    if (v[0] >= v[1])
        refusal = "Invalid Time Interval";
    else if (v[2] <= 0.0)
        refusal = "Invalid Time Increment";
    else if (v[3] >= v[4])
        refusal = "Invalid Window Interval";
    else if (v[5] <= 0.0)
        refusal = "Invalid Window Increment";
    if (refusal) {
        kxres::Warn(this, QString::fromLatin1(refusal));
        return;
    }
    // m_params changes only here, after every check has passed, so a refused OK keeps the dialog
    // open with the passed-in values intact.
    m_params = {v[0], v[1], v[2], v[3], v[4], v[5]};
    QDialog::accept();
}

} // namespace hic
