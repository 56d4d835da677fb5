/*
 * Shared machinery of the neck load cases. Header checks and condyle steps append warnings and
 * return pass or fail. CondyleSetup checks a moment against its force, takes the moment's dummy
 * codes and yields a signed offset that CondyleCorrection adds, times the force, to the moment.
 * The critical-value helpers go through an out-of-position picker, a type list and a size row,
 * writing the critical, standard and advanced fields. ComputePeak resets the last result, checks
 * and filters the signal, and stores the peak of one sign with its time.
 */
#include "Quillet/core/KxNeck208.h"

#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "signal/CNSignal.h"

KxNeck208::KxNeck208()
{
    Reset();
    m_advancedCriteria = true;
    m_advancedCriticalValue = 1.0;
    m_standardCriticalValue = 1.0;
    m_peakTime = 0.0;
}

bool KxNeck208::IsNeckAttachment(std::string_view text)
{
    return text == "NECK";
}

bool KxNeck208::IsLowerNeckAttachment(std::string_view text)
{
    return text == "NEKL" || text == "NECK - LOWER";
}

bool KxNeck208::IsUpperNeckAttachment(std::string_view text)
{
    return text == "NEKU" || text == "NECK - UPPER";
}

bool KxNeck208::IsNewtons(std::string_view text)
{
    return text == "NEWTONS" || text == "NWT";
}

bool KxNeck208::IsNewtonMeters(std::string_view text)
{
    return text == "NEWTON-METERS" || text == "NWM";
}

bool KxNeck208::IsSecondsUnits(std::string_view text)
{
    return text == "SECONDS" || text == "SECOND" || text == "SEC";
}

bool KxNeck208::IsOneOf(std::string_view code, std::initializer_list<std::string_view> codes)
{
    for (std::string_view c : codes) {
        if (code == c)
            return true;
    }
    return false;
}

bool KxNeck208::CheckNeckSignal(const kx::CNSignal &signal)
{
    // Only the point count decides the result; a signal with points but a wrong X type, units,
    // axis or attachment still returns true after its warnings.
    const bool result = signal.GetNumberOfPoints() > 0;
    if (signal.GetXType() != "TIME") {
        AddMessage("Warning - Neck Injury, UDS must have X Type TIME");
    }
    if (!IsSecondsUnits(signal.GetXUnits())) {
        AddMessage("Warning - Neck Injury, UDS xUnits not SECONDS");
    }
    if (signal.GetAxis().empty()) {
        AddMessage("Warning - Neck Injury, Axis not specified");
    }
    const std::string &attachment = signal.GetSenAtt();
    if (!IsNeckAttachment(attachment) && !IsLowerNeckAttachment(attachment) && !IsUpperNeckAttachment(attachment)) {
        AddMessage("Warning - Neck Injury, UDS sensor Attachment not Neck");
    }
    return result;
}

double KxNeck208::CondyleOffsetFor(const std::string &type, const std::string &size)
{
    // Only the first two characters count, and shorter texts are used whole, so an empty type
    // matches no code and gives 0.0. Example: type "HY50" with size "50" gives 0.01778.
    const std::string t = type.substr(0, 2);
    const std::string s = size.substr(0, 2);
    if (IsOneOf(t, {"HY", "HT", "S3", "SD", "S2", "H3"})) {
        if (IsOneOf(s, {"05", "50", "95", "6C", "6W"}))
            return 0.01778;
        if (s == "3C")
            return 0.0;
        if (s == "06")
            return 0.0102;
        if (IsOneOf(s, {"12", "18"}))
            return 0.0058;
        return 0.0;
    }
    if (t == "CR") {
        if (s == "06")
            return 0.0102;
        if (IsOneOf(s, {"12", "18"}))
            return 0.0058;
        return 0.0;
    }
    if (t == "CH") {
        if (IsOneOf(s, {"6C", "6W"}))
            return 0.01778;
        return 0.0;
    }
    if (IsOneOf(t, {"ES", "E2", "ER"}))
        return 0.02;
    return 0.0;
}

double KxNeck208::CondyleOffset(double factor) const
{
    return CondyleOffsetFor(m_dummyType, m_dummySize) * factor;
}

bool KxNeck208::CondyleCompatibleCheck(const kx::CNSignal &moment, const kx::CNSignal &force)
{
    if (moment.GetOccupant1Type() != force.GetOccupant1Type()) {
        AddMessage("CondyleCompatibleCheck - Occupant Types Do not match");
    }
    if (moment.GetOccupant1Size() != force.GetOccupant1Size()) {
        AddMessage("CondyleCompatibleCheck - Dummy Sizes Do not match");
    }
    if (!IsUpperNeckAttachment(moment.GetSenAtt())) {
        AddMessage("CondyleCompatibleCheck - Senatt for Moment should be NECK - UPPER");
    }
    if (!IsUpperNeckAttachment(force.GetSenAtt())) {
        AddMessage("CondyleCompatibleCheck - Senatt for Force should be NECK - UPPER");
    }
    if (!IsNewtons(force.GetYUnits())) {
        AddMessage("CondyleCompatibleCheck - Force units should be NEWTON");
    }
    if (!IsNewtonMeters(moment.GetYUnits())) {
        AddMessage("CondyleCompatibleCheck - Moment units should be NEWTON-METERS");
    }
    const std::string &momentAxis = moment.GetAxis();
    const std::string &forceAxis = force.GetAxis();
    if (momentAxis.empty() || forceAxis.empty()) {
        AddMessage("CondyleCompatibleCheck - No Axes specfied for Moment/Force Combination");
        return true;
    }
    // Only the first letters are compared: a moment "XM" with a force "YF" passes.
    const char m = momentAxis.front();
    const char f = forceAxis.front();
    if ((m == 'X' && f == 'Y') || (m == 'Y' && f == 'X'))
        return true;
    AddMessage("CondyleCompatibleCheck - Incorrect Axes for Moment/Force Combination");
    return false;
}

bool KxNeck208::CondyleSetup(const kx::CNSignal &moment, const kx::CNSignal &force, double &offset)
{
    // A failed check does not stop the setup: the dummy codes and the offset are still written.
    const bool result = CondyleCompatibleCheck(moment, force);
    // A moment axis starting with Y flips the offset: HY, size 50, axis "YM" gives -0.01778, while
    // axis "XM" gives +0.01778.
    const double sign = (!moment.GetAxis().empty() && moment.GetAxis().front() == 'Y') ? -1.0 : 1.0;
    SetDummyType(moment.GetOccupant1Type());
    SetDummySize(moment.GetOccupant1Size());
    offset = CondyleOffset(sign);
    return result;
}

bool KxNeck208::CondyleCorrection(kx::CNSignal &moment, const kx::CNSignal &force, double offset)
{
    const std::int32_t momentCount = moment.GetNumberOfPoints();
    const std::int32_t forceCount = force.GetNumberOfPoints();
    const std::vector<double> &my = moment.GetY();
    const std::vector<double> &fy = force.GetY();
    // A negative header count is clamped to zero, so the loop below then runs no times.
    const std::size_t count = momentCount > 0 ? static_cast<std::size_t>(momentCount) : 0;
    // The header counts must agree and both records must really hold that many samples.
    if (momentCount != forceCount || my.size() < count || fy.size() < count) {
        // The message names the header counts when they differ, otherwise the sizes of the sample
        // vectors.
        const std::string first = momentCount != forceCount ? std::to_string(momentCount) : std::to_string(my.size());
        const std::string second = momentCount != forceCount ? std::to_string(forceCount) : std::to_string(fy.size());
        AddMessage("CondyleCorrection - Inconsistent number of Data Points, " + first + " and " + second);
        return false;
    }
    // Example: offset -0.01778 and a force sample of 1000 lower that moment sample by 17.78.
    std::vector<double> corrected = my;
    for (std::size_t i = 0; i < count; ++i)
        corrected[i] += offset * fy[i];
    try {
        moment.SetYData(corrected);
    } catch (const std::exception &e) {
        AddMessage(e.what());
        return false;
    }
    moment.UpdateMinMax();
    moment.SetStatus("Corrected for Condyle Offset");
    return true;
}

void KxNeck208::ApplyTwoValueRow(const std::optional<Limits> &row, const char *unknownText)
{
    // Any type but "CR" takes the row, and "CR" only with size "12". Example: CR/50 ends with NaN
    // and a message even though the type is accepted.
    const bool applies = TypeCode() != "CR" || SizeCode() == "12";
    if (applies && row) {
        m_standardCriticalValue = row->standard;
        m_advancedCriticalValue = row->advanced;
        m_criticalValue = m_advancedCriteria ? m_advancedCriticalValue : m_standardCriticalValue;
        return;
    }
    // All three become NaN rather than keeping the previous dummy's values, so HasCriticalValue
    // turns false.
    m_standardCriticalValue = m_advancedCriticalValue = m_criticalValue = std::nan("");
    AddNoTableValue(unknownText);
}

void KxNeck208::ApplyOneValueRow(const std::optional<double> &row, const char *unknownText)
{
    const bool applies = TypeCode() != "CR" || SizeCode() == "12";
    if (applies && row) {
        // One-value rows also set the advanced value, but leave the standard value as it was.
        m_criticalValue = *row;
        m_advancedCriticalValue = *row;
        return;
    }
    m_criticalValue = m_advancedCriticalValue = std::nan("");
    AddNoTableValue(unknownText);
}

void KxNeck208::AddNoTableValue(const char *unknownText)
{
    // The load case's name is the unknown-type text up to its dash.
    std::string name(unknownText);
    // Leading spaces are stripped and the text is cut at " - ": " Neck Extension - Unknown Dummy
    // Type " gives "Neck Extension"; without a dash the whole trimmed text is kept.
    name.erase(0, name.find_first_not_of(' '));
    name = name.substr(0, name.find(" - "));
    const std::string size = SizeCode().empty() ? std::string("(blank)") : SizeCode();
    AddMessage(name + " - the tables hold no critical value for dummy " + TypeCode() + ", size " + size);
}

std::optional<double> KxNeck208::OOPValueFor(const OOPValues &values, const std::string &type, const std::string &size)
{
    const std::string t = type.substr(0, 2);
    const std::string s = size.substr(0, 2);
    // Every "S2" size takes the adult value; "H3" has one only for sizes 05, 6C and 3C; other H3
    // sizes such as 6W or 50, and every other type, have none.
    if (t == "S2")
        return values.adult;
    if (t == "H3") {
        if (s == "05")
            return values.adult;
        if (s == "6C")
            return values.sixYear;
        if (s == "3C")
            return values.threeYear;
    }
    return std::nullopt;
}

bool KxNeck208::PickFrom(const OOPValues &values, const std::string &type, const std::string &size)
{
    const std::optional<double> value = OOPValueFor(values, type, size);
    if (!value)
        return false;
    // Only the critical value is set; the standard and advanced values stay untouched.
    m_criticalValue = *value;
    return true;
}

bool KxNeck208::ChooseTwoValues(const OOPValues &oop, const char *unknownText, UnknownReset reset,
                                const std::optional<Limits> &row)
{
    // Out of position, the picker wins when it has a value; otherwise the choice falls through to
    // the tables, so an out-of-position HY/05 still gets its row.
    if (m_outOfPosition && PickFrom(oop, m_dummyType, m_dummySize))
        return true;
    if (!IsOneOf(TypeCode(), {"HY", "HT", "SD", "E2", "ER", "ES", "S3", "S2", "CH", "H3", "CR"})) {
        AddMessage(unknownText);
        // reset selects what an unknown type overwrites with 1.0: Critical the critical value
        // only, Table the standard and advanced values only, All every one; values not reset keep
        // the previous dummy's.
        if (reset != UnknownReset::Table)
            m_criticalValue = 1.0;
        if (reset != UnknownReset::Critical) {
            m_standardCriticalValue = 1.0;
            m_advancedCriticalValue = 1.0;
        }
        return false;
    }
    ApplyTwoValueRow(row, unknownText);
    return true;
}

std::optional<double> KxNeck208::ShearRow(const std::string &s)
{
    // Rows by size code; any other size, such as 10, has no row and becomes NaN in
    // ApplyOneValueRow.
    if (s == "12")
        return 1080.0;
    if (s == "3C")
        return 1200.0;
    if (s == "6C" || s == "6W")
        return 1400.0;
    if (s == "05")
        return 1950.0;
    if (s == "50")
        return 3100.0;
    if (s == "95")
        return 3807.0;
    return std::nullopt;
}

bool KxNeck208::ChooseShearValue(std::initializer_list<std::string_view> acceptedTypes, const char *unknownText)
{
    if (!IsOneOf(TypeCode(), acceptedTypes)) {
        AddMessage(unknownText);
        m_criticalValue = 1.0;
        return false;
    }
    ApplyOneValueRow(ShearRow(SizeCode()), unknownText);
    return true;
}

bool KxNeck208::ComputePeak(kx::CNSignal &signal, char axis, int channelClass, bool negativePeak,
                            const char *axisWarning, const char *criticalError)
{
    // A run never reports the peak of an earlier one.
    m_value = 0.0;
    m_peakTime = 0.0;
    // A failed header check or an unknown dummy makes the result false, but the peak is still
    // computed.
    bool result = CheckNeckSignal(signal);
    const bool dummyKnown = SetDummy(signal.GetOccupant1Type(), signal.GetOccupant1Size());
    result = result && dummyKnown;
    const std::string &axisText = signal.GetAxis();
    // Only the axis's first letter is compared; an empty axis gets no warning here, since
    // CheckNeckSignal has already reported it.
    if (!axisText.empty() && axisText.front() != axis)
        AddMessage(axisWarning);
    // The filter would spread a non-finite sample over the whole signal.
    if (!CheckFiniteSamples(signal, "Neck Injury - "))
        return false;
    try {
        // Filtering comes before windowing and the peak search, so the peak is that of the
        // filtered samples.
        const bool filtered = signal.Filter(channelClass);
        result = result && filtered;
        ApplyTimeWindow(signal);
        double peak = 0.0;
        double time = 0.0;
        // For a negative peak the minimum is read and negated: a minimum of -80 at 7 ms gives 80
        // at time 7.
        const bool found = negativePeak ? signal.GetYMinPoint(peak, time) : signal.GetYMaxPoint(peak, time);
        if (negativePeak)
            peak = -peak;
        // Zero, never -0.0, when the load case's sign has no peak.
        m_value = peak > 0.0 ? peak : 0.0;
        m_peakTime = time;
        result = result && found;
    } catch (const std::exception &e) {
        // A refusal names the file it refuses.
        const std::string &path = signal.GetPathName();
        AddMessage(path.empty() ? std::string(e.what()) : path + ": " + e.what());
        result = false;
    } catch (...) {
        AddMessage(criticalError);
        result = false;
    }
    return result;
}
