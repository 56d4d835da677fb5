// The plot's prompts and its output off the screen.

#include "Pellora/app/CPelloraUi.h"

#include "Pellora/dialogs/COutputDir.h"
#include "Pellora/dialogs/COutputImage.h"
#include "Pellora/views/CPlotOutput.h"

#include <QPrintDialog>
#include <QPrinter>

namespace pellora {

// Shows the image dialog. On cancel it returns false and leaves fileName, width and height
// untouched; on OK it copies out the dialog's file name and pixel size.
bool CPelloraUi::AskOutputImage(std::string &fileName, int &width, int &height)
{
    COutputImage dialog(m_settings, Parent());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    fileName = dialog.GetFileName().toStdString();
    width = dialog.GetWidth();
    height = dialog.GetHeight();
    return true;
}

// The offered sizes depend on kind: JPEG gets four pixel sizes, any other kind gets three
// millimetre sizes under a changed label. sizeIndex is the chosen row's position, so the caller
// must read it against the same order; for JPEG, index 1 is "640 by 480".
bool CPelloraUi::AskSaveAllPlots(PlotImageKind kind, std::string &folder, int &sizeIndex)
{
    COutputDir dialog(m_settings, Parent());
    if (kind == PlotImageKind::Jpeg) {
        dialog.SetSizes({QStringLiteral("320 by 240"), QStringLiteral("640 by 480"), QStringLiteral("800 by 600"),
                         QStringLiteral("1024 by 780")});
    } else {
        dialog.SetSizeLabel(QStringLiteral("Select the Default Image Size ( in mm )"));
        dialog.SetSizes(
            {QStringLiteral("10 mm by 5 mm"), QStringLiteral("10 mm by 7.5 mm"), QStringLiteral("10 mm by 10 mm")});
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    folder = dialog.GetFolder().toStdString();
    sizeIndex = dialog.GetSizeIndex();
    return true;
}

bool CPelloraUi::ShownPlotRange(QRectF &range)
{
    // False when no range source was given or when that source reports no range; range is filled
    // only by the source itself.
    return m_shownRange && m_shownRange(range);
}

bool CPelloraUi::SavePlotImage(const CPlotPicture &picture, PlotImageKind kind, const std::string &path, int width,
                               int height)
{
    return SavePlotPicture(m_factory, picture, kind, QString::fromStdString(path), QSize(width, height));
}

std::unique_ptr<IPlotPages> CPelloraUi::BeginPlotPrint(bool preview, const std::array<double, 4> &margins, int unit)
{
    // The printer is set up by PreparePrinter and then passed on to the print job. A preview shows
    // no print dialog. Cancelling the dialog returns null, and the printer is destroyed along with
    // the unique_ptr.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    CPlotPrintJob::PreparePrinter(*printer);
    if (!preview) {
        QPrintDialog dialog(printer.get(), Parent());
        if (dialog.exec() != QDialog::Accepted)
            return nullptr;
    }
    return std::make_unique<COwnedPrintJob>(std::move(printer), preview, margins, unit, m_factory, Parent());
}

} // namespace pellora
