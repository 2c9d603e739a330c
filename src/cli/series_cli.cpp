/*
 * Implements series-info and import-series, which read an official index series from a source such
 * as a CBS table. series-info describes the series, and import-series writes it into a component
 * of a project or index file. Both parse arguments with ParseSeriesArguments and ReadSelection and
 * read through ReadSource, which asks the factory for a fetcher only for CBS sources. Import
 * validates everything and checks the project lock, then reads the whole series. Only after that
 * does it open the file on a staged file system, plan and apply the import and save, committing
 * the staged files only after the save succeeded.
 */
#include "cli/series_cli.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <ostream>

#include "cli/cli_arguments.h"
#include "cli/command_registry.h"
#include "common/cp1252.h"
#include "common/date_time.h"
#include "common/number_text.h"
#include "common/text_routines.h"
#include "platform/environment.h"
#include "project/file_result.h"
#include "project/project_lock.h"
#include "series/cbs_fetcher.h"
#include "series/period_label.h"
#include "series/series_import.h"
#include "series/series_reading.h"
#include "settings/kv_config.h"
#include "storage/staged_file_system.h"

namespace pc::cli {
namespace {

const char kInfoUsage[] = "series-info SOURCE [--select CODE,...] [--measure CODE] [--column N] [--cbs-url URL]";
const char kImportUsage[] =
    "import-series SOURCE FILE.kvp|FILE.kvi --component NAME [--create PERCENTAGE] [--select CODE,...] "
    "[--measure CODE] [--column N] [--from YYYY-MM] [--to YYYY-MM] [--link [YYYY-MM]] [--cbs-url URL] [--force]";

// The arguments of a series command: positionals, options with a value,
// and the two flags (--force, --link with an optional month).
struct TSeriesArguments : Arguments {
  bool force = false;
  bool link = false;
  std::string linkMonth;
};

TSeriesArguments ParseSeriesArguments(const std::vector<std::string>& args,
                                      std::initializer_list<std::string_view> known) {
  TSeriesArguments a;
  // Handles the two flags for the shared parser; returning false hands any other argument back to
  // it.
  const auto flags = [&a](const std::vector<std::string>& all, std::size_t& i) {
    if (all[i] == "--force") {
      a.force = true;
      return true;
    }
    if (all[i] != "--link") return false;
    a.link = true;
    // The month is optional: only a following "YYYY-MM" is taken.
    if (i + 1 < all.size() && series::ReadMonthCode(all[i + 1]) != 0) a.linkMonth = all[++i];
    return true;
  };
  // Assigns only the base part, keeping the flag fields the callback has already set.
  static_cast<Arguments&>(a) = ParseArguments(args, known, flags);
  return a;
}

// The selection of the options; a problem text when one does not read.
std::string ReadSelection(const TSeriesArguments& a, series::TSeriesSelection& selection) {
  const std::string codes = Option(a, "select");
  std::size_t start = 0;
  // Splits on commas and drops empty codes, so "A,,B," yields A and B.
  while (start < codes.size()) {
    const std::size_t comma = std::min(codes.find(',', start), codes.size());
    const std::string code = codes.substr(start, comma - start);
    if (!code.empty()) selection.Codes.push_back(code);
    start = comma + 1;
  }
  selection.Measure = Option(a, "measure");
  if (const std::string column = Option(a, "column"); !column.empty()) {
    int n = 0;
    const auto [end, ec] = std::from_chars(column.data(), column.data() + column.size(), n);
    // The whole text must be a number from 1 to 1000, so "3x" and "0" are both refused.
    if (ec != std::errc() || end != column.data() + column.size() || n < 1 || n > 1000)
      return "--column moet een kolomnummer zijn";
    selection.Column = n;
  }
  for (const auto& [name, key] : {std::pair{"from", &selection.From}, std::pair{"to", &selection.To}}) {
    const std::string text = Option(a, name);
    if (text.empty()) continue;
    *key = series::ReadMonthCode(text);
    if (*key == 0) return std::string("--") + name + " moet een maand JJJJ-MM zijn";
  }
  // Checked only when both bounds are given; the month codes are compared as numbers.
  if (selection.From != 0 && selection.To != 0 && selection.To < selection.From)
    return "--to ligt voor --from";
  return {};
}

std::string Utf8(const std::string& text) { return Cp1252ToUtf8(text); }

bool HasExtension(const std::string& path, std::string_view extension) {
  // Case-insensitive, and the path must be longer than the extension, so a bare ".kvp" is
  // rejected.
  return path.size() > extension.size() &&
         SameTextIgnoringCase(std::string_view(path).substr(path.size() - extension.size()), extension);
}

// A refused read: the message, and for a choice the choices; the exit
// status of its kind.
int ReadFailure(TCliContext& context, const series::TSeriesReadResult& r) {
  *context.err << Utf8(r.Message) << "\n";
  for (const series::TSeriesChoice& c : r.Choices)
    *context.err << "  " << Utf8(c.Kind) << ": " << Utf8(c.Code) << "  " << Utf8(c.Title) << "\n";
  // Ambiguous means the selection must be narrowed, which is a usage problem. Transport failures
  // are file errors and all others are invalid data.
  switch (r.Error) {
    case series::TSeriesError::Ambiguous: return kUsage;
    case series::TSeriesError::Transport: return kFileError;
    default: return kInvalidData;
  }
}

// A zero value counts as no figure and is shown as "-".
std::string Figure(double value) { return value == 0 ? std::string("-") : FormatTwoDecimals(2, value); }

// The service's address: --cbs-url, PRIJSCORRECTUM_CBS_URL, the settings.
std::string CbsBase(const TSeriesArguments& a, const TCliContext& context) {
  const std::string settingsUrl = context.services.Settings ? context.services.Settings->CbsUrl : std::string();
  return series::CbsBaseUrl(platform::ProcessEnvironment(), Option(a, "cbs-url"), settingsUrl);
}

series::TSeriesReadResult ReadSource(const TSeriesArguments& a, const series::TSeriesSelection& selection,
                                     TCliContext& context, const TFetcherFactory& fetchers) {
  series::TSeriesRequest request;
  request.Source = a.positional[0];
  request.Selection = selection;
  request.CbsBase = CbsBase(a, context);
  std::unique_ptr<series::TSeriesFetcher> fetcher;
  // Non-CBS sources, or a missing factory, pass a null fetcher to the reader.
  if (series::IsCbsSource(request.Source) && fetchers) fetcher = fetchers(request.CbsBase);
  const TDateTime now = context.services.Today ? context.services.Today() : NowLocal();
  return series::ReadSeriesFrom(request, fetcher.get(), now);
}

int InfoOfTable(const TSeriesArguments& a, TCliContext& context, const TFetcherFactory& fetchers) {
  const std::string base = CbsBase(a, context);
  // Strips the CBS prefix to leave the table identifier; callers only reach this for sources that
  // IsCbsSource accepted.
  const std::string table = a.positional[0].substr(series::kCbsPrefix.size());
  std::unique_ptr<series::TSeriesFetcher> fetcher = fetchers ? fetchers(base) : nullptr;
  if (!fetcher) {
    *context.err << "Er is geen verbinding met het CBS ingesteld.\n";
    return kFileError;
  }
  const series::TCbsTableInfo info = series::ReadCbsTableInfo(base, table, *fetcher);
  if (!info.Ok()) {
    *context.err << Utf8(info.Message) << "\n";
    return info.Error == series::TSeriesError::Transport ? kFileError : kInvalidData;
  }
  std::ostream& out = *context.out;
  out << Utf8(info.Table) << ": " << Utf8(info.Title) << "\n";
  for (const series::TCbsDimension& d : info.Dimensions) {
    out << "dimensie " << Utf8(d.Identifier) << " (" << Utf8(d.Title) << ")\n";
    for (const series::TCbsCode& c : d.Codes) out << "  " << Utf8(c.Code) << "  " << Utf8(c.Title) << "\n";
  }
  out << "onderwerpen\n";
  for (const series::TCbsMeasure& m : info.Measures)
    out << "  " << Utf8(m.Code) << "  " << Utf8(m.Title) << " (" << Utf8(m.Unit) << ", " << m.Decimals
        << " decimalen)\n";
  out << "perioden: " << Utf8(info.FirstPeriod) << " t/m " << Utf8(info.LastPeriod) << ", " << info.Periods
      << " perioden, waarvan " << info.ProvisionalPeriods << " voorlopig\n";
  return kOk;
}

}  // namespace

// The proxy is copied when the factory is made, so every fetcher it creates uses the settings as
// they were then.
TFetcherFactory SystemFetchers(TCliContext& context) {
  settings::proxyInfoRec proxy;
  if (context.services.Settings) proxy = context.services.Settings->Proxy;
  return [proxy](const std::string& base) -> std::unique_ptr<series::TSeriesFetcher> {
    return std::make_unique<series::TCbsFetcher>(base, proxy);
  };
}

int RunSeriesInfo(const std::vector<std::string>& args, TCliContext& context, const TFetcherFactory& fetchers) {
  const TSeriesArguments a = ParseSeriesArguments(args, {"select", "measure", "column", "cbs-url"});
  if (!a.problem.empty()) return Usage(context, a.problem, kInfoUsage);
  // Requires exactly one positional and refuses the import-only flags.
  if (a.positional.size() != 1 || a.link || a.force) return Usage(context, "geef precies een bron", kInfoUsage);
  series::TSeriesSelection selection;
  if (const std::string problem = ReadSelection(a, selection); !problem.empty())
    return Usage(context, problem, kInfoUsage);
  // A CBS table with neither codes nor a measure selected is described as a table (dimensions,
  // measures, periods) rather than read as one series.
  if (series::IsCbsSource(a.positional[0]) && selection.Codes.empty() && selection.Measure.empty())
    return InfoOfTable(a, context, fetchers);

  const series::TSeriesReadResult r = ReadSource(a, selection, context, fetchers);
  std::ostream& out = *context.out;
  // Unlike import, where an ambiguous read fails with a usage status, the choices are printed to
  // standard output and count as success.
  if (r.Error == series::TSeriesError::Ambiguous) {
    // What the source offers is the answer here.
    out << Utf8(r.Message) << "\n";
    for (const series::TSeriesChoice& c : r.Choices)
      out << "  " << Utf8(c.Kind) << ": " << Utf8(c.Code) << "  " << Utf8(c.Title) << "\n";
    return kOk;
  }
  if (!r.Ok()) return ReadFailure(context, r);
  const series::TOfficialSeries& s = r.Series;
  out << Utf8(s.Source.Table) << ": " << Utf8(s.Source.Title) << "\n";
  for (const series::TSeriesCode& c : s.Source.Codes)
    out << "  " << Utf8(c.DimensionTitle.empty() ? c.Dimension : c.DimensionTitle) << ": "
        << Utf8(c.Title.empty() ? c.Code : c.Title) << "\n";
  if (!s.Source.MeasureTitle.empty()) out << "onderwerp: " << Utf8(s.Source.MeasureTitle) << "\n";
  if (!s.Source.Unit.empty()) out << "eenheid: " << Utf8(s.Source.Unit) << "\n";
  const auto provisional = std::count_if(s.Months.begin(), s.Months.end(),
                                         [](const series::TSeriesMonth& m) { return m.Provisional; });
  out << "maanden: " << series::MonthCode(s.Months.front().Month) << " t/m "
      << series::MonthCode(s.Months.back().Month) << ", " << s.Months.size() << " cijfers, waarvan "
      << provisional << " voorlopig\n";
  return kOk;
}

int RunImportSeries(const std::vector<std::string>& args, TCliContext& context, const TFetcherFactory& fetchers) {
  const TSeriesArguments a = ParseSeriesArguments(
      args, {"component", "create", "select", "measure", "column", "from", "to", "cbs-url"});
  if (!a.problem.empty()) return Usage(context, a.problem, kImportUsage);
  if (a.positional.size() != 2) return Usage(context, "geef een bron en een project- of indexbestand", kImportUsage);
  const std::string& path = a.positional[1];
  // Converted to Windows-1252 before the length check, so the limit counts single-byte characters.
  const std::string name = Utf8ToCp1252(Option(a, "component"));
  if (name.empty()) return Usage(context, "geef het bestanddeel met --component", kImportUsage);
  if (name.size() > kMaxComponentNameLength)
    return Usage(context, "de naam van een bestanddeel is ten hoogste 25 tekens", kImportUsage);
  const bool isProject = HasExtension(path, ".kvp");
  if (!isProject && !HasExtension(path, ".kvi"))
    return Usage(context, "het doel moet een projectbestand (.kvp) of een indexbestand (.kvi) zijn", kImportUsage);
  // -1 marks that --create was not given; any accepted percentage is 0 or more.
  double createPercentage = -1;
  if (a.options.count("create")) {
    const std::optional<double> p = TryReadPercentage(Option(a, "create"));
    if (!p) return Usage(context, "--create moet een percentage van 0 tot en met 100 zijn", kImportUsage);
    createPercentage = *p;
  }
  series::TSeriesSelection selection;
  if (const std::string problem = ReadSelection(a, selection); !problem.empty())
    return Usage(context, problem, kImportUsage);
  series::TImportOptions options;
  options.Link = a.link;
  if (!a.linkMonth.empty()) options.LinkMonth = series::ReadMonthCode(a.linkMonth);

  // For projects a held lock is reported before anything is read; --force skips the check, and
  // index files are not checked.
  if (isProject && !a.force) {
    if (auto lock = project::HoldingLock(path)) {
      *context.err << Utf8(project::ProjectLockedText(*lock)) << "\n";
      return kFileError;
    }
  }

  // Everything is read before anything is written.
  const series::TSeriesReadResult read = ReadSource(a, selection, context, fetchers);
  if (!read.Ok()) return ReadFailure(context, read);

  TStreamMessages messages(*context.err);
  project::TScriptedMergeQuestions questions;
  project::TProjectServices services = context.services;
  services.Messages = &messages;
  services.Questions = &questions;
  // The project and its index file are written in full before either
  // replaces an old one.
  storage::StagedFileSystem staged;
  services.Files = &staged;
  project::TProjectData document(&services);
  if (isProject) {
    // A project opens with its own bound index; an index file is loaded fresh into newly created
    // models.
    if (!document.Open(path, "")) return kFileError;
  } else {
    document.EnsureModels();
    if (!document.LoadIndexFile(path, project::TLoadMode::Fresh)) return kFileError;
  }
  TBDConfig& table = *document.IndexTable;
  // Write-protected and downloaded tables are refused before any change is made.
  if (table.TableKind() == table_kind::kWriteProtected || table.TableKind() == table_kind::kDownloaded) {
    *context.err << "De indexcijfers van dit bestand zijn vast (schrijfbeveiligd of gedownload); er is niets "
                    "ingelezen.\n";
    return kFileError;
  }
  int position = table.PositionOf(table.FindComponent(name));
  if (position == 0) {
    if (createPercentage < 0) {
      *context.err << "Bestanddeel " << Utf8(name)
                   << " bestaat niet; geef --create PERCENTAGE om het te maken.\n";
      return kUsage;
    }
    // A new component gets the requested percentage and the document's start of works as its start
    // date. AddComponent returns 0 when no slot is free.
    TComponentValues values;
    values.Name = name;
    values.Percentage = createPercentage;
    values.StartDate = document.StartOfWorks;
    const int slot = table.AddComponent(values);
    if (slot == 0) {
      *context.err << "De indextabel heeft al 50 bestanddelen.\n";
      return kInvalidData;
    }
    position = table.PositionOf(slot);
  }
  // The plan is made and checked before the table changes, so a refused plan leaves the table as
  // it was.
  const series::TImportPlan plan = series::PlanImport(table, position, read.Series, options);
  if (!plan.Ok()) {
    *context.err << Utf8(plan.Error) << "\n";
    return kInvalidData;
  }
  series::ApplyImport(table, position, plan);
  // Marks the document changed so that the save writes it.
  document.Modified = true;

  const bool saved = isProject ? document.SaveAll(path) : document.SaveIndexFile(path, false, true);
  if (!saved) return kFileError;
  // CommitAll returns the path that failed, or an empty string when every staged file replaced its
  // old one.
  const std::string failed = staged.CommitAll();
  if (!failed.empty()) {
    *context.err << Utf8(project::FileResultMessage(project::TFileOperation::Write, 5, failed)) << "\n";
    return kFileError;
  }

  std::ostream& out = *context.out;
  const auto provisional = std::count_if(plan.Months.begin(), plan.Months.end(),
                                         [](const series::TSeriesMonth& m) { return m.Provisional; });
  out << Utf8(table.GetComponentName(position)) << ": " << plan.Months.size() << " maanden uit " << Utf8(read.Series.Source.Table)
      << ", waarvan " << provisional << " voorlopig; " << plan.Changes.size() << " gewijzigd";
  if (plan.Published.Source.LinkMonth != 0)
    out << "; gekoppeld in " << series::MonthCode(plan.Published.Source.LinkMonth);
  out << "\n";
  for (const series::TFigureChange& c : plan.Changes) {
    // "*" marks a provisional figure. For example, a month that was empty and now holds a
    // provisional value prints "-", then "->", then the value with "*".
    out << "  " << series::MonthCode(c.Month) << "  " << Figure(c.Old) << (c.OldProvisional ? "*" : "")
        << " -> " << Figure(c.New) << (c.NewProvisional ? "*" : "") << "\n";
  }
  // Flushing and then testing the stream turns a failed write of the summary into a file error.
  context.out->flush();
  return *context.out ? kOk : kFileError;
}

}  // namespace pc::cli
