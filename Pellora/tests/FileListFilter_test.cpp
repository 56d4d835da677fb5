// The file list's filter and its remove commands compare names without regard to case.

#include "Pellora/document/CPelloraDoc.h"
#include "support/PelloraTestSupport.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <optional>

using namespace pellora;
using namespace pelloratest;

TEST(FileListFilter, PatternsAndRemovalsAreCaseBlind)
{
    ScratchSettings settings;
    TempFolder folder;
    FakeUi ui;
    CPelloraDoc doc(&ui, settings.Program());
    // Four names share one stem pattern and differ only in the case of the extension, plus one
    // text file that no ".uds" pattern may match.
    for (const char *name : {"v1.uds", "v2.UDS", "v3.Uds", "notes.txt"})
        WriteText(folder.File(name), "x");
    doc.OpenDirectory(folder.Str());

    // Each pattern must succeed and leave exactly these names, in this order; "?" stands for one
    // character, so "V?.u*" takes the three signal files by an upper-case V.
    const struct {
        const char *pattern;
        std::vector<std::string> names;
    } cases[] = {
        {"*.UDS", {"v1.uds", "v2.UDS", "v3.Uds"}},
        {"*.uds", {"v1.uds", "v2.UDS", "v3.Uds"}},
        {"V?.u*", {"v1.uds", "v2.UDS", "v3.Uds"}},
        {"NOTES.*", {"notes.txt"}},
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(doc.ApplyFilter(c.pattern)) << c.pattern;
        EXPECT_EQ(doc.GetFileNames(), c.names) << c.pattern;
    }
    // A pattern that matches no name returns false and reports it through the UI, quoting the
    // pattern in parentheses.
    EXPECT_FALSE(doc.ApplyFilter("*.dat"));
    EXPECT_EQ(ui.messages.back(), "Error Processing Filter (*.dat)");

    // "*.*" brings back all four names first, so the removals below start from the full list.
    doc.ApplyFilter("*.*");
    // Names given in upper case still remove "v1.uds" and "notes.txt", leaving two of the four.
    doc.RemoveFileNames({"V1.UDS", "NOTES.TXT"});
    EXPECT_EQ(doc.GetFileNames(), (std::vector<std::string>{"v2.UDS", "v3.Uds"}));
    // KeepFileNames drops every name not given, and "v3.uds" matches the listed "v3.Uds".
    doc.KeepFileNames({"v3.uds"});
    EXPECT_EQ(doc.GetFileNames(), std::vector<std::string>{"v3.Uds"});
}

TEST(FileListFilter, ListCommandsAskAndCopyThroughTheUi)
{
    ScratchSettings settings;
    TempFolder folder;
    for (const char *name : {"v1.uds", "v2.UDS", "v3.Uds"})
        WriteText(folder.File(name), "x");

    // Apply Filter: the question, and the list after the answer (nullopt: Cancel).
    const struct {
        // true starts from full paths added as a hit list instead of a browsed folder.
        bool hitList;
        std::optional<std::string> answer;
        // Whether the filter prompt is expected at all; in the hit-list case nothing is asked and
        // the full paths stay listed.
        bool asked;
        std::vector<std::string> listed;
    } filters[] = {
        {false, "*2.*", true, {"v2.UDS"}},
        {false, std::nullopt, true, {"v1.uds", "v2.UDS", "v3.Uds"}},
        {true, "*2.*", false, {folder.File("v1.uds"), folder.File("v2.UDS"), folder.File("v3.Uds")}},
    };
    for (const auto &c : filters) {
        FakeUi ui;
        CPelloraDoc doc(&ui, settings.Program());
        if (c.hitList)
            doc.AddFileNames({folder.File("v1.uds"), folder.File("v2.UDS"), folder.File("v3.Uds")});
        else
            doc.OpenDirectory(folder.Str());
        // Queues the fake UI's reply to the next text prompt: the flag is OK (true) or Cancel, and
        // the text is what was typed.
        ui.labels.push_back({c.answer.has_value(), c.answer.value_or("")});
        doc.OnApplyFilter();
        if (c.asked) {
            EXPECT_EQ(ui.labelCaptions, std::vector<std::string>{"Apply Filter for Displaying File Names"});
            EXPECT_EQ(ui.labelPrompts, std::vector<std::string>{"Enter Filter    (e.g. v*.aa0.*)"});
        } else {
            EXPECT_TRUE(ui.labelCaptions.empty());
        }
        EXPECT_EQ(doc.GetFileNames(), c.listed);
    }

    // Copy Filename(s): full paths, one a line, whatever the mode; nothing named copies nothing.
    FakeUi ui;
    CPelloraDoc doc(&ui, settings.Program());
    doc.OpenDirectory(folder.Str());
    doc.OnCopyFilenames({"v1.uds", "v3.Uds"});
    // An empty selection puts nothing on the clipboard, so the run yields two clipboard entries,
    // not three.
    doc.OnCopyFilenames({});
    doc.AddFileNames({folder.File("v2.UDS")});
    // After full paths have been added, the names given are full paths, and each is copied with a
    // "\r\n" line end.
    doc.OnCopyFilenames({folder.File("v2.UDS")});
    EXPECT_EQ(ui.clipboard, (std::vector<std::string>{folder.File("v1.uds") + "\r\n" + folder.File("v3.Uds") + "\r\n",
                                                      folder.File("v2.UDS") + "\r\n"}));
}

int main(int argc, char **argv)
{
    // The QCoreApplication lives for the whole run, ahead of any test that makes Qt objects.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
