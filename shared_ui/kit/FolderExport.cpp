/*
 * Decides which per-item files a folder export writes, then writes them. PlanFolderExport groups
 * item indices by path and drops every item of a path wanted by several, reporting that path once.
 * It asks a single yes-or-no question about files that already exist and marks them kept on a no.
 * WriteFolderExport runs each target through WriteOne, one by one or as several asynchronous
 * tasks, and gathers failure texts in target order while the progress steps on the calling thread.
 */
#include "shared_ui/kit/FolderExport.h"

#include "shared_ui/kit/IKxUi.h"
#include "shared_ui/kit/ReplaceQuestion.h"

#include <algorithm>
#include <deque>
#include <future>
#include <filesystem>
#include <map>

namespace kxres {

std::vector<CExportTarget> PlanFolderExport(const std::vector<std::string> &paths,
                                            const std::vector<std::string> &names, IKxUi &ui,
                                            std::vector<std::string> &errors)
{
    // Maps each path to every item index using it, in index order, so a shared path is known
    // before any target is made.
    std::map<std::string, std::vector<std::size_t>> users;
    for (std::size_t k = 0; k < paths.size(); ++k)
        users[paths[k]].push_back(k);
    std::vector<CExportTarget> targets;
    std::vector<std::string> existing;
    for (std::size_t k = 0; k < paths.size(); ++k) {
        const std::vector<std::size_t> &sharing = users[paths[k]];
        if (sharing.size() > 1) {
            // The group's first item writes the error, naming each item by names[u] or, past the
            // end of names, by its path. paths {a, b, a} with names {X, Y, Z} give "Not saved: X,
            // Z would all be written to a." and a target for item 1 only.
            if (sharing.front() == k) {
                std::string list;
                for (std::size_t u : sharing)
                    list += (list.empty() ? "" : ", ") + (u < names.size() ? names[u] : paths[u]);
                errors.push_back("Not saved: " + list + " would all be written to " + paths[k] + ".");
            }
            continue;
        }
        std::error_code ec;
        // A path whose existence cannot be checked counts as not existing, since exists returns
        // false when it sets ec.
        if (std::filesystem::exists(paths[k], ec))
            existing.push_back(paths[k]);
        targets.push_back({k, paths[k]});
    }
    if (!existing.empty() && !ui.AskYesNo(ReplaceFilesQuestion(existing))) {
        // On a no, each target whose path was found existing is kept; on a yes, keep stays false
        // and every target is written.
        for (CExportTarget &target : targets)
            target.keep = std::find(existing.begin(), existing.end(), target.path) != existing.end();
    }
    return targets;
}

namespace {

std::string WriteOne(const CExportTarget &target, const std::function<std::string(const CExportTarget &)> &write)
{
    if (target.keep)
        return {};
    try {
        return write(target);
    } catch (const std::exception &e) {
        return target.path + ": " + e.what();
    }
}

} // namespace

std::vector<std::string> WriteFolderExport(const std::vector<CExportTarget> &targets,
                                           const std::function<std::string(const CExportTarget &)> &write,
                                           IProgress *progress, unsigned workers)
{
    std::vector<std::string> failures;
    int done = 0;
    bool cancelled = false;
    // Runs only on the calling thread. done counts finished targets, kept ones included, and a
    // false from Step sets cancelled.
    const auto finished = [&](std::string failure) {
        if (!failure.empty())
            failures.push_back(std::move(failure));
        if (progress && !progress->Step(++done, {}))
            cancelled = true;
    };
    if (workers <= 1) {
        for (const CExportTarget &target : targets) {
            finished(WriteOne(target, write));
            if (cancelled)
                break;
        }
        return failures;
    }
    // Targets under way, oldest first: their outcomes are taken in target order.
    std::deque<std::future<std::string>> running;
    // get blocks on the oldest task even when later ones are already done, which keeps failures
    // and progress steps in target order.
    const auto takeOldest = [&] {
        std::string failure = running.front().get();
        running.pop_front();
        finished(std::move(failure));
    };
    for (const CExportTarget &target : targets) {
        // At most workers tasks run at once; a new one starts only after the oldest is taken.
        while (!cancelled && running.size() >= workers)
            takeOldest();
        if (cancelled)
            break;
        // target and write go by reference, which holds because every future is drained before the
        // function returns.
        running.push_back(std::async(std::launch::async, WriteOne, std::cref(target), std::cref(write)));
    }
    // After a cancel, tasks already started still finish, and their failures and progress steps
    // are still taken.
    while (!running.empty())
        takeOldest();
    return failures;
}

std::string AsciiExportName(const std::string &signalFileName)
{
    std::string name = signalFileName;
    // The search resumes where the removed text began, so "a.uds.uds" loses both and gives
    // "a.txt", while "t1.v2.uds" becomes "t1.v2", then "t1_v2.txt".
    for (std::size_t at = name.find(".uds"); at != std::string::npos; at = name.find(".uds", at))
        name.erase(at, 4);
    std::replace(name.begin(), name.end(), '.', '_');
    return name + ".txt";
}

} // namespace kxres
