/*
 * Runs the project commands show, calc, compare, import-json and export-json. Each one parses its
 * arguments with ParseArguments and answers a problem with the usage exit code. It then wraps the
 * caller's context in CommandServices, so core messages go to the error stream and questions get a
 * closed dialog's answer. Reading commands open TProjectData and write their result, then check
 * the output stream. import-json reads size-limited JSON, turns it into a document and saves both
 * files through a staging file system that commits them together. TSystemEnvironment loads the
 * user's settings once for a command's context.
 */
#include "cli/project_cli.h"

#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>

#include "cli/cli_arguments.h"
#include "cli/command_registry.h"
#include "cli/project_report.h"
#include "common/cp1252.h"
#include "platform/environment.h"
#include "platform/file_read.h"
#include "platform/file_registry.h"
#include "platform/folders.h"
#include "platform/system_proxy.h"
#include "project/project_lock.h"
#include "project/file_result.h"
#include "storage/staged_file_system.h"
#include "project/project_json.h"
#include "project/project_json_model.h"
#include "settings/kv_config.h"

namespace pc::cli {
namespace {

using project::TFileOperation;
using project::TProjectData;




// The services of a command: its own message and question handling on top
// of what the caller gave.
struct CommandServices {
  // The services are copied from the context, and Messages and Questions are then pointed at this
  // object's own members. Any copy would therefore still point at the original, and this object
  // must outlive every document that uses &services.
  explicit CommandServices(TCliContext& context) : messages(*context.err) {
    services = context.services;
    services.Messages = &messages;
    services.Questions = &questions;
  }
  TStreamMessages messages;
  project::TScriptedMergeQuestions questions;  // no script: every dialog closed
  project::TProjectServices services;
};

// Opens a project with its index file for show and calc. Returns an exit
// status when the command must stop.
std::optional<int> OpenForReading(TProjectData& document, const std::string& path,
                                  const std::string& indexPath) {
  if (!document.Open(path, indexPath)) return kFileError;
  // Open can succeed while the index file fails to read. When an index path is given, that failure
  // also stops the command. Without an index path, LastIndexReadCode is not looked at.
  if (!indexPath.empty() &&
      !project::FileResultSucceeded(TFileOperation::Read, document.LastIndexReadCode))
    return kFileError;
  return std::nullopt;
}

// A full project is about 2 MB of JSON; anything far beyond is no project.
constexpr std::size_t kJsonInputLimit = 64u * 1024 * 1024;

// The end of a command that wrote its result: a result that did not reach
// its reader in full (a full disk, a closed file) is a failure.
int OutputWritten(TCliContext& context) {
  // The stream is flushed before its state is tested, so a write error in still-buffered output
  // shows up here rather than going unnoticed.
  context.out->flush();
  if (*context.out) return kOk;
  *context.err << "prijscorrectum-cli: fout bij schrijven van de uitvoer\n";
  return kFileError;
}

// Whether two paths name the same file, whether or not it exists yet.
bool SameFile(const std::string& a, const std::string& b) {
  // If absolute fails, the path is returned unchanged with ec set. Otherwise weakly_canonical
  // resolves the part of the path that exists and keeps a missing tail as written, so a file that
  // does not exist yet still compares.
  auto normal = [](const std::string& path, std::error_code& ec) {
    const auto absolute = std::filesystem::absolute(path, ec);
    return ec ? std::filesystem::path(path) : std::filesystem::weakly_canonical(absolute, ec);
  };
  std::error_code ea, eb;
  const auto na = normal(a, ea), nb = normal(b, eb);
  // After any filesystem error the spelled paths are compared, so "a.kvp" and "./a.kvp" then count
  // as different files.
  if (ea || eb) return a == b;
  return na == nb;
}

// code is the file-result code handed to FileResultMessage. The callers use 3, 4 and 5 for a
// missing file, a failed open and a failed read.
int ReadError(TCliContext& context, const std::string& path, int code) {
  *context.err << Cp1252ToUtf8(project::FileResultMessage(TFileOperation::Read, code, path)) << "\n";
  return kFileError;
}

const char kShowUsage[] = "show FILE.kvp [--index FILE.kvi]";
const char kCalcUsage[] = "calc FILE.kvp [--index FILE.kvi] [--format text|csv|json]";
const char kCompareUsage[] = "compare OLD.kvp NEW.kvp [--index FILE.kvi] [--format text|csv|json]";
const char kImportUsage[] = "import-json IN.json OUT.kvp [--index OUT.kvi] [--force]";
const char kExportUsage[] = "export-json FILE.kvp";

}  // namespace

int Usage(TCliContext& context, const std::string& problem, const char* usage) {
  *context.err << "prijscorrectum-cli: " << problem << "\nusage: prijscorrectum-cli " << usage
               << "\n";
  return kUsage;
}

// Only message dialogs print, and only text1. Every dialog returns daNone, the answer of a closed
// window.
TDialogAnswer TStreamMessages::ExecuteDialog(TDialogMode mode, const std::string& text1,
                                             const std::string& text2) {
  (void)text2;
  if (mode == TDialogMode::dmMessage) ShowMessage(text1);
  return TDialogAnswer::daNone;
}

// Always 0, whatever the buttons or the focused one.
int TStreamMessages::Ask(const std::string& title, const std::string& text,
                         const std::string& caption1, const std::string& caption2,
                         const std::string& caption3, int width, int focusButton) {
  (void)title, (void)text, (void)caption1, (void)caption2, (void)caption3, (void)width,
      (void)focusButton;
  return 0;
}

// count_ counts the lines written. The text arrives in CP-1252 and is converted to UTF-8 for the
// stream.
void TStreamMessages::ShowMessage(const std::string& text) {
  ++count_;
  err_ << Cp1252ToUtf8(text) << "\n";
}

int RunShow(const std::vector<std::string>& args, TCliContext& context) {
  // Only --index is known here, so any other option, --format included, is refused.
  const Arguments a = ParseArguments(args, {"index"});
  if (!a.problem.empty()) return Usage(context, a.problem, kShowUsage);
  if (a.positional.size() != 1) return Usage(context, "geef precies een projectbestand", kShowUsage);
  CommandServices command(context);
  TProjectData document(&command.services);
  if (auto stop = OpenForReading(document, a.positional[0], Option(a, "index"))) return *stop;
  *context.out << ShowAsText(document);
  return OutputWritten(context);
}

int RunCalc(const std::vector<std::string>& args, TCliContext& context) {
  const Arguments a = ParseArguments(args, {"index", "format"});
  if (!a.problem.empty()) return Usage(context, a.problem, kCalcUsage);
  if (a.positional.size() != 1) return Usage(context, "geef precies een projectbestand", kCalcUsage);
  // "text" is the default only when --format is absent. An explicit empty value stays empty and is
  // refused below.
  const std::string format = a.options.count("format") ? Option(a, "format") : "text";
  if (format != "text" && format != "csv" && format != "json")
    return Usage(context, "onbekend formaat " + format, kCalcUsage);
  CommandServices command(context);
  TProjectData document(&command.services);
  if (auto stop = OpenForReading(document, a.positional[0], Option(a, "index"))) return *stop;
  // The table is computed once and shared by whichever writer the format picks.
  const TCalcTable table = ComputeCalcTable(document);
  if (format == "csv")
    *context.out << CalcAsCsv(table);
  else if (format == "json")
    *context.out << CalcAsJson(document, table);
  else
    *context.out << CalcAsText(document, table);
  return OutputWritten(context);
}

int RunCompare(const std::vector<std::string>& args, TCliContext& context) {
  const Arguments a = ParseArguments(args, {"index", "format"});
  if (!a.problem.empty()) return Usage(context, a.problem, kCompareUsage);
  if (a.positional.size() != 2) return Usage(context, "geef een oud en een nieuw projectbestand", kCompareUsage);
  const std::string format = a.options.count("format") ? Option(a, "format") : "text";
  if (format != "text" && format != "csv" && format != "json")
    return Usage(context, "onbekend formaat " + format, kCompareUsage);
  CommandServices command(context);
  // The old figures are the project's own copy, as saved.
  TProjectData before(&command.services);
  // The old project opens without an index file, so its own saved index figures are used. The new
  // one opens with the given index.
  if (!before.OpenProjectFile(a.positional[0])) return kFileError;
  TProjectData after(&command.services);
  if (auto stop = OpenForReading(after, a.positional[1], Option(a, "index"))) return *stop;
  const TCalcTable oldTable = ComputeCalcTable(before);
  const TCalcTable newTable = ComputeCalcTable(after);
  // Both tables are computed first. A document without an index table then ends the command with
  // kFileError, and no message is written here.
  if (!before.IndexTable || !after.IndexTable) return kFileError;
  const TTotalsComparison changes = CompareTotals(*before.IndexTable, oldTable, *after.IndexTable, newTable);
  if (format == "csv")
    *context.out << CompareAsCsv(changes);
  else if (format == "json")
    *context.out << CompareAsJson(changes);
  else
    *context.out << CompareAsText(changes);
  return OutputWritten(context);
}

int RunImportJson(const std::vector<std::string>& allArgs, TCliContext& context) {
  // --force writes over a project another program instance holds open.
  std::vector<std::string> args;
  bool force = false;
  // --force is removed before parsing because it carries no value. ParseArguments would otherwise
  // refuse it as an unknown option. It may stand anywhere among the arguments.
  for (const std::string& arg : allArgs) {
    if (arg == "--force")
      force = true;
    else
      args.push_back(arg);
  }
  const Arguments a = ParseArguments(args, {"index"});
  if (!a.problem.empty()) return Usage(context, a.problem, kImportUsage);
  if (a.positional.size() != 2)
    return Usage(context, "geef een JSON-bestand en een projectbestand", kImportUsage);
  const std::string& in = a.positional[0];
  const std::string& out = a.positional[1];
  const std::string indexOut = Option(a, "index");
  // Saving both files to one path would let one save overwrite the other, so this is refused
  // before any lock check or reading.
  if (!indexOut.empty() && SameFile(out, indexOut))
    return Usage(context, "het projectbestand en het indexbestand zijn hetzelfde bestand",
                 kImportUsage);

  if (!force) {
    // Without --force, a project that another instance holds stops the command before the input is
    // even read.
    if (auto lock = project::HoldingLock(out)) {
      *context.err << Cp1252ToUtf8(project::ProjectLockedText(*lock)) << "\n";
      return kFileError;
    }
  }

  std::string text;
  // The limit keeps oversized input from being read whole. The message shows it in MB:
  // 64*1024*1024 / (1024*1024) gives 64.
  switch (platform::ReadFileLimited(in, kJsonInputLimit, text)) {
    case platform::FileReadResult::Ok:
      break;
    case platform::FileReadResult::TooLarge:
      *context.err << Cp1252ToUtf8(project::FileNameOf(in)) << ": groter dan "
                   << kJsonInputLimit / (1024 * 1024) << " MB, geen projectbestand in JSON\n";
      return kInvalidData;
    case platform::FileReadResult::Missing:
      return ReadError(context, in, 3);
    case platform::FileReadResult::OpenFailed:
      return ReadError(context, in, 4);
    case platform::FileReadResult::ReadFailed:
      return ReadError(context, in, 5);
  }

  // A clock in the services takes precedence over the local one. DateOf keeps only the day.
  const TDateTime today = DateOf(context.services.Today ? context.services.Today() : TodayLocal());
  auto parsed = project_json::ParseProject(text, today);
  // After this check the variant holds a ProjectDescription, which std::get below depends on.
  if (auto* problem = std::get_if<project_json::JsonProblem>(&parsed)) {
    *context.err << Cp1252ToUtf8(project::FileNameOf(in)) << ": " << problem->Text() << "\n";
    return kInvalidData;
  }
  CommandServices command(context);
  // Both files are written in full before either replaces an old one.
  storage::StagedFileSystem staged;
  // With staged files set as Files, the saves below go to staging, and nothing on disk is replaced
  // until CommitAll.
  command.services.Files = &staged;
  TProjectData document(&command.services);
  if (auto problem =
          project_json::ToDocument(std::get<project_json::ProjectDescription>(parsed), document)) {
    *context.err << Cp1252ToUtf8(project::FileNameOf(in)) << ": " << Cp1252ToUtf8(*problem)
                 << "\n";
    return kInvalidData;
  }
  // The index file is saved before the project file. A failure in either returns before CommitAll,
  // so neither old file is replaced.
  if (!indexOut.empty() && !document.SaveIndexFile(indexOut, false, false)) return kFileError;
  if (!document.SaveProjectFile(out)) return kFileError;
  // CommitAll returns the path that failed, or an empty string when every file was committed. The
  // failure is reported as write code 5.
  const std::string failed = staged.CommitAll();
  if (!failed.empty()) {
    *context.err << Cp1252ToUtf8(project::FileResultMessage(TFileOperation::Write, 5, failed))
                 << "\n";
    return kFileError;
  }
  return kOk;
}

int RunExportJson(const std::vector<std::string>& args, TCliContext& context) {
  // An empty known list makes every option an error.
  const Arguments a = ParseArguments(args, {});
  if (!a.problem.empty()) return Usage(context, a.problem, kExportUsage);
  if (a.positional.size() != 1)
    return Usage(context, "geef precies een projectbestand", kExportUsage);
  CommandServices command(context);
  TProjectData document(&command.services);
  // The document opens without an index file, so the JSON reflects the project file alone.
  if (!document.OpenProjectFile(a.positional[0])) return kFileError;
  *context.out << project_json::WriteProject(project_json::FromDocument(document));
  return OutputWritten(context);
}

struct TSystemEnvironment::Parts {
  // Members are built in declaration order, so registry and proxy already exist when settings is
  // constructed with them.
  Parts()
      : registry(platform::DefaultSettingsFile(platform::ProcessEnvironment()),
                 platform::XdgShellFolders(platform::ProcessEnvironment())),
        proxy(platform::ProcessEnvironment()),
        settings({registry, proxy, platform::ProgramFolder(), std::string()}) {
    // With no index folder configured, the default is set in memory. Nothing here saves the
    // settings.
    settings.Load();
    if (settings.centralPath.empty()) settings.SetDefaultIndexFolder();
  }
  platform::FileRegistry registry;
  platform::EnvironmentProxy proxy;
  settings::TKVConfig settings;
};

// Parts lives behind a pointer, so its members keep their addresses. The destructor is defined
// here, where Parts is complete.
TSystemEnvironment::TSystemEnvironment() : parts_(std::make_unique<Parts>()) {}
TSystemEnvironment::~TSystemEnvironment() = default;

// Only Settings is filled in. Messages and Questions are left for CommandServices. The settings
// pointer is valid only while this environment lives.
TCliContext TSystemEnvironment::Context() {
  TCliContext context;
  context.services.Settings = &parts_->settings;
  context.out = &std::cout;
  context.err = &std::cerr;
  return context;
}

}  // namespace pc::cli
