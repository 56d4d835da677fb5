/*
 * Implements the test helpers: synthetic simulation files written through the program's own Madymo
 * writer, a recording fake user interface, and a command runner. Each FakeUi prompt first records
 * what it was shown and then answers from its queued or scripted reply. A missing reply counts as
 * Cancel.
 */
#include "support/SorveltTestSupport.h"

#include "Sorvelt/core/MadymoWriter.h"
#include "Sorvelt/document/CSorveltDoc.h"
#include "shared_ui/kit/CommandGuard.h"
#include "platform/CSettings.h"

#include <QFile>
#include <QUuid>

namespace sorvelttest {

namespace fs = std::filesystem;

std::string WriteSimulation(const std::string &path, int parameters, int channels, int steps, double stepMs,
                            double scale)
{
    MadymoContent content;
    for (int p = 0; p < parameters; ++p)
        content.parameters.push_back("  Body " + std::to_string(p + 1) + "  ");
    for (int c = 0; c < channels; ++c)
        content.channels.push_back(" Ch" + std::to_string(c + 1) + (c % 2 == 0 ? " (G)" : " (N)"));
    for (int t = 0; t < steps; ++t)
        content.timesMs.push_back(t * stepMs);
    content.value = [scale](std::size_t t, std::size_t p, std::size_t c) {
        // Here t is the step index, not the time. For example, with scale 1, t = 3, p = 1 and c =
        // 2, the value is 100 + 20 + 3 = 123.
        return scale * double(p * 100 + c * 10) + double(t);
    };
    WriteMadymoFile(path, content);
    return path;
}

bool FakeUi::EditLabel(const std::string &caption, const std::string &, std::string &value)
{
    // The caption is recorded even when no answer is queued.
    labelCaptions.push_back(caption);
    // An empty queue, or a nullopt entry, cancels and leaves value untouched. Each call consumes
    // at most one entry.
    if (labels.empty())
        return false;
    const auto answer = labels.front();
    labels.pop_front();
    if (!answer)
        return false;
    value = *answer;
    return true;
}

bool FakeUi::ChooseFilterClass(int &value)
{
    if (!filterClass)
        return false;
    value = *filterClass;
    return true;
}

bool FakeUi::EditResample(CResampleValues &values)
{
    resampleShown.push_back(values);
    // An unset function cancels. A script may change values in place before returning true.
    return resample && resample(values);
}

bool FakeUi::EditTruncate(double &start, double &stop)
{
    truncateShown.emplace_back(start, stop);
    return truncate && truncate(start, stop);
}

bool FakeUi::EditConvert(CConvertValues &values)
{
    convertShown.push_back(values);
    return convert && convert(values);
}

bool FakeUi::EditPlotLabels(CPlotLabels &values)
{
    labelsShown.push_back(values);
    return plotLabels && plotLabels(values);
}

void RunCommand(CSorveltDoc &doc, const std::function<void()> &command)
{
    // A failure thrown by the command is passed to the document's ReportError instead of escaping
    // the test.
    kxres::Guarded([&doc](const QString &text) { doc.ReportError(text); }, command);
}

} // namespace sorvelttest
