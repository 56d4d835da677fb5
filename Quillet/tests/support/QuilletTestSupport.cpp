/*
 * Writes neck signal files and plain text files for tests, and scripts the user's answers.
 * NeckValues makes the sine samples that WriteNeckUds hands to the data library's file writer,
 * together with header fields taken from the NeckSignal. Each FakeUi dialog takes the next queued
 * answer, if there is one, and returns false, like Cancel, when its queue is empty. Most dialogs
 * also count their calls or record the value they were offered.
 */
#include "support/QuilletTestSupport.h"

#include "Quillet/core/KxNeck208.h"
#include "platform/CSettings.h"
#include "signal/CUDSFile.h"

#include <QFile>
#include <QUuid>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

namespace quillettest {

namespace fs = std::filesystem;

std::vector<double> NeckValues(const NeckSignal &s)
{
    std::vector<double> y;
    y.reserve(std::size_t(s.points));
    for (int i = 0; i < s.points; ++i)
        y.push_back(s.offset + s.peak * std::sin(2.0 * std::numbers::pi * i / s.points));
    return y;
}

void WriteNeckUds(const std::string &path, const NeckSignal &s)
{
    kx::CUDSFile file;
    // An empty x gives a "Y" file that holds only values and DEL. Otherwise the file is "X-Y" and
    // carries the listed times.
    file.SetFileForm(s.x.empty() ? "Y" : "X-Y");
    file.SetNChan(1);
    file.SetDimSys("MET");
    file.SetTstSrc("KX TEST");
    file.SetTstNo(4711);
    file.SetTitle(s.title);
    file.SetOccupant1Type(s.occupantType);
    file.SetOccupant1Size(s.occupantSize);
    file.SetCurNo(s.curveNumber);
    file.SetIChan(s.curveNumber);
    file.SetChanForm("Y");
    file.SetSenAtt(s.attachment);
    file.SetAxis(s.axis);
    // Only "NEWTONS" is written as force. Any other unit, including the default "NEWTON-METERS",
    // is written as moment.
    file.SetYType(s.yUnits == "NEWTONS" ? "FORCE" : "MOMENT");
    file.SetYUnits(s.yUnits);
    file.SetXType("TIME");
    file.SetXUnits("SECONDS");
    file.SetStatus("COMPUTED");
    file.SetNFP(s.firstPoint);
    // NLP is inclusive: firstPoint -20 with 400 points gives 379.
    file.SetNLP(s.firstPoint + s.points - 1);
    file.SetDel(static_cast<float>(s.step));
    file.SetPreFil(static_cast<float>(s.preFilter));
    file.SetSamples(s.x, NeckValues(s));
    file.WriteFile(path);
}

void WriteText(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string ReadText(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool FakeUi::ChooseNeckFile(CNeckFileChoice &choice)
{
    if (openChoices.empty())
        return false;
    // The answer is copied before pop_front, which destroys the front element.
    const CNeckFileChoice answer = openChoices.front();
    openChoices.pop_front();
    // Only these three fields are taken from the answer. Any other field of choice keeps its
    // offered value.
    choice.options = answer.options;
    choice.filterIndex = answer.filterIndex;
    choice.path = answer.path;
    return true;
}

bool FakeUi::EditConditions(CNeckOptions &options)
{
    ++conditionCalls;
    if (!conditions)
        return false;
    options = *conditions;
    return true;
}

bool FakeUi::SelectDummy(const NeckLoadCases &loadCases, CDummyChoice &choice)
{
    ++dummyCalls;
    // The offered measurement is recorded before the queue is checked, so a Cancel is recorded
    // too.
    dummyMeasurementOffered.push_back(choice.measurement);
    if (dummies.empty())
        return false;
    choice = dummies.front();
    dummies.pop_front();
    // A null load case returns false after the queued answer has already been used up.
    for (KxNeck208 *c : loadCases)
        if (!c)
            return false;
    // Load cases: compression, tension, forward shear, rear shear, flexion, extension.
    const std::size_t first = choice.measurement == 0 ? 2 : choice.measurement == 1 ? 4 : 0;
    // With dummy code 6 the codes are not stored and no limits are recorded.
    if (choice.dummy != 6) {
        loadCases[first]->SetDummy(choice.type, choice.size);
        loadCases[first + 1]->SetDummy(choice.type, choice.size);
        shownLimits.emplace_back(loadCases[first]->GetCriticalValue(), loadCases[first + 1]->GetCriticalValue());
    }
    return true;
}

bool FakeUi::EnterCondyleOffset(double &offset)
{
    // Recorded before the queue is checked, so a cancelled dialog still shows its starting offset.
    offsetOffered.push_back(offset);
    if (offsets.empty())
        return false;
    offset = offsets.front();
    offsets.pop_front();
    return true;
}

bool FakeUi::ChooseForceFile(CForceChoice &choice)
{
    ++forceCalls;
    // Recorded before the queue is checked, like the offset dialog.
    forceOffered.push_back(choice.path);
    if (forces.empty())
        return false;
    choice = forces.front();
    forces.pop_front();
    return true;
}

} // namespace quillettest
