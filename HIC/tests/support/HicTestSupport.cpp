/*
 * Builds HIC test inputs: head acceleration files written with the signal library, plain text
 * files, sample vectors, and a scripted UI whose dialogs answer from queues. WriteHeadXY starts
 * from WriteHead's file, so both forms carry the same header fields. Each FakeUi dialog takes one
 * queued answer per call and returns false, meaning Cancel, once its queue is empty.
 */
#include "support/HicTestSupport.h"

#include "signal/CNSignal.h"
#include "signal/CUDSFile.h"

#include <QUuid>

#include <cstdio>
#include <fstream>

namespace hictest {

namespace fs = std::filesystem;

void WriteHead(const std::string &path, const HeadFile &f)
{
    kx::CNSignal s;
    s.SetDimSys(f.dimSys);
    s.SetTstSrc("KX TEST");
    s.SetTstNo(20);
    s.SetTitle("HIC TEST HEAD");
    s.SetCurNo(1);
    s.SetSenAtt("HEAD CG");
    s.SetAxis(f.axis);
    s.SetYType("ACCELERATION");
    s.SetYUnits("G'S");
    s.SetXType("TIME");
    s.SetXUnits("SECONDS");
    s.SetOccupant1Type(f.dummyType);
    s.SetOccupant1Size(f.dummySize);
    s.SetStatus("COMPUTED");
    s.SetDel(f.dt);
    s.SetNFP(f.nfp);
    // NLP is the index of the last sample: with nfp 0 and 5 samples it is 4, so NFP..NLP covers
    // exactly y.size() samples.
    s.SetNLP(f.nfp + static_cast<std::int32_t>(f.y.size()) - 1);
    s.SetFilterClass(1000);
    s.SetXYData({}, f.y);
    s.SaveToUDSFile(path);
}

void WriteHeadXY(const std::string &path, const HeadFile &f, const std::vector<double> &x, float del)
{
    WriteHead(path, f);
    kx::CUDSFile file;
    // The file is read back so the header written above stays; only the form, DEL and samples
    // change before it is written over the same path.
    file.ReadFile(path);
    file.SetFileForm("X-Y");
    file.SetDel(del);
    file.SetSamples(x, f.y);
    file.WriteFile(path);
}

void WriteText(const std::string &path, const std::string &text)
{
    // Binary mode writes "\n" as it stands, so the bytes match the text on every platform.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string AsciiPoints(const std::vector<double> &y, double x0, double dt)
{
    std::string text;
    char line[64];
    for (std::size_t i = 0; i < y.size(); ++i) {
        // For x0 0, dt 0.001 and y {5, 7} this gives "0 5\n0.001 7\n"; 64 characters hold two %.9g
        // numbers.
        std::snprintf(line, sizeof line, "%.9g %.9g\n", x0 + static_cast<double>(i) * dt, y[i]);
        text += line;
    }
    return text;
}

std::vector<double> Rect(std::size_t n, std::size_t start, std::size_t width, double level)
{
    std::vector<double> y(n, 0.0);
    // The bound i < n clips a rectangle that runs past the end: Rect(5, 3, 4, 2.0) gives {0, 0, 0,
    // 2, 2}, and a start at or past n leaves all zeros.
    for (std::size_t i = start; i < start + width && i < n; ++i)
        y[i] = level;
    return y;
}

bool FakeUi::OpenFiles(OpenFilesValues &values)
{
    // An empty queue stands for Cancel and leaves values as they were.
    if (openAnswers.empty())
        return false;
    values = openAnswers.front();
    openAnswers.pop_front();
    return true;
}

bool FakeUi::EditLabels(PlotLabels &labels)
{
    if (labelAnswers.empty())
        return false;
    labels = labelAnswers.front();
    labelAnswers.pop_front();
    return true;
}

bool FakeUi::EditWindow(double &windowMs, double stepMs)
{
    // The step is recorded before the queue is checked, so a cancelled dialog still shows in
    // windowSteps.
    windowSteps.push_back(stepMs);
    if (windowAnswers.empty())
        return false;
    windowMs = windowAnswers.front();
    windowAnswers.pop_front();
    return true;
}

} // namespace hictest
