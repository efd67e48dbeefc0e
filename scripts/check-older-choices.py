#!/usr/bin/env python3
"""The choices test: every choice of every staged older model proven by a job.

For each older sample queue and each select, number and text feature of its model's definition,
one value other than the default (the next two while the job stays the same) is printed alone,
after the choices the model's rules need first (PREREQUISITES: a booklet and its booklet maker,
a custom size, a job type and its entries (a saved job's folder), covers, transparencies for the
separators, a tray for its mismatch policy, accounting's default codes, N-up of text), on a
one-page PostScript document (a text for the text layout, 48 pages for a booklet's choices). Each
set of prerequisites is tried without a window, then printed from the queue's twin with a window
("<queue>-window"): with the options on the command line, then with the prerequisites chosen in
the window's menus (a model whose command line does not take them, as the first line's booklet;
the installable options stay on the command line); a LAN fax job goes out from the fax window
with a recipient. The job is compared with the job of the same document and prerequisites alone,
once what changes from run to run (the host's name, job numbers, the run's folder) is taken out;
the older host's clock is fixed (OlderClock). A row passes when

  - the job differs from that baseline ("job"),
  - the option is refused without a window: status 1, nothing sent, an error logged ("refused"),
    and no value tried before it was taken with the job left as it is (a value taken and dropped
    without a word fails the row, whatever a later value does, unless a later one changes the job),
  - the model's rules change it back and the log says "F=V changed to X by the model's rules"
    ("rules"),
  - the model's README names the feature under "Choices sent by nothing" or "Set in the window
    only", one "- `Key`" a line, its first value after the first prerequisites that print (none
    when none do) leaving the job as it is ("README"; named and changing the job fails: the
    README would be wrong), or
  - the feature is of the set-up groups the top README names, the features that steer the window
    and the rules rather than the job ("set-up").

A row of the finishing, job type, special pages, accounting or paper features (SETTINGS_ROAD) that
passes by its job from the command line takes the settings road too: the same options made in the
queue's settings window (-MS, on its command line) and saved with "Save Queue Settings", the file
given with -os= to a job of the queue (the installable options on the command line) prints the
same job, or the model's README names the feature under "Not kept by a settings file" (named and
coming back fails). Each worker saves in a home of its own (links to the stage).

Any other row fails the run. Per sample queue also: the plain job prints, logs no ERROR or
FATAL line and is the same twice, and `-oOptions` prints the option list as a job ending 0
without an error line where the model prints one (the Opalis K14 to K19) and ends 1 with the usage
lines elsewhere. It prints the rows by line and by how they pass, and its jobs' time.

    check-older-choices.py STAGE DOCUMENTS CHECKOUT [--jobs N] [--only QUEUE,...] [--verbose]
                           [--rows FILE]

STAGE: a staged tree to run (a copy: its db/que.zdb is rewritten with the older sample queues and
their twins); DOCUMENTS: the older plugins' generated documents (<build>/plugins/older, one
<Model>/xml/pPrintDriverXMLData.xml each); CHECKOUT: the checkout (models/older/*/ and README.md).
The plain-build check runs it on the plain optimised build, where a job costs a third of a
sanitized one. Exits 1 when a row fails, 2 when a staged model has no row in LINES.
"""
import argparse
import concurrent.futures
import glob
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

# The staged models and their lines, for the counts by line; a staged model without a row fails.
LINES = {
    "OpalisProK2": "first", "OpalisK3": "first", "OpalisK4": "first", "OpalisK5": "first",
    "OpalisK9": "first", "OpalisK11": "first",
    "OpalisK6": "second", "OpalisK7": "second", "TintaraT2": "second", "OpalisK8": "second",
    "RavelR4": "second", "OpalisK12": "second", "OpalisK13": "second", "TintaraT3": "second",
    "OpalisK10": "second",
    "RavelR5": "A", "TintaraT4": "A", "RavelR12": "A",
    "RavelR7": "B", "RavelR8": "B", "RavelR9": "B", "RavelR10": "B", "RavelR11": "B",
    "OpalisK14": "C", "OpalisK15": "C", "OpalisK16": "C",
    "OpalisK17": "D", "OpalisK18": "D", "OpalisK19": "D",
    "RavelR6": "R6",
    "RavelR13": "E", "RavelR14": "E", "RavelR15": "E", "RavelR16": "E", "RavelR17": "E",
    "RavelR18": "E", "RavelR19": "E", "RavelR20": "E", "RavelR21": "E", "OpalisK20": "E",
}
# Staged older plugins that are test fixtures, not models.
FIXTURES = {"KSTarnFixture", "MultifunctionFixture", "RavelFixture", "ShowcaseK2", "LanFaxLoader"}
# The models whose `-oOptions` prints the option list as a job of its own.
OPTION_LIST_JOBS = {"OpalisK14", "OpalisK15", "OpalisK16", "OpalisK17", "OpalisK18", "OpalisK19"}

# The features laid out only in a text file's layout (and the special pages' mark that takes its
# pages per sheet back to one), printed with the text document.
TEXT_LAYOUT = {"MarginUnits", "TopMargin", "BottomMargin", "LeftMargin", "RightMargin",
               "FontName", "FontSize", "Orientation", "TextOptionsOrientation", "NUpSetting",
               "N-UpOutlines", "NumExceptions"}

# The choices a feature's value needs before it can reach a job, the first set the model has:
# each "FEATURE=OPTION", "FEATURE=~PATTERN" (the first option the pattern finds) or, ending in
# "?", one that is set where the model has it (a booklet maker, BOOKLET_MAKER). A paper feature is
# set alone: the command line sets its window copy with it (AdvPaperType with QelPaperType).
BOOKLET = [["PageLayout=BookletLayout"], ["BookletSetting=BookletOn"], ["NUpSetting=NupBkLet"]]
CUSTOM_SIZE = [["QelPaperSize=~Custom$"], ["AdvPaperSize=~Custom$"]]
TRANSPARENCIES = [["QelPaperType=~Transparency$"], ["AdvPaperType=~Transparency$"]]
COVERS = [["SPCoverOptions=~^CoverFirstLast"], ["CoverOptions=~^CoverFirstLast"],
          ["SPCoverOptions=CoverFirst"]]
# The installable options: what the printer has, set on the command line as its queue's settings
# hold them (the window's dialogs read them from there), never in a menu of the window.
INSTALLABLE = re.compile(r"^(InstOpt|InsOpt)|^(HolePunchUnits|PPInserter)$")
# The booklet maker installed, where the model has one: the finisher or module that folds, the
# model that has it (the Ravel R12's folds need its network model).
BOOKLET_MAKER = ["InstOptFinisher=~(BK|BM|Booklet|Prof)$?",
                 "InstOptBookletModule=~^(True|Installed)$?",
                 "InsOptBookletModule=~^(True|Installed)$?", "InstOptModel=~Network$?"]
# A LAN fax job goes out from the window alone, which chooses its recipients: its rows print from
# the sample queue's twin with a window ("<queue>-window"), where a GUI script chooses the fax job
# type, adds a recipient and prints; the options stand on the command line as for the others.
FAX = ["InstOptLanFax=~^LanFaxInstalled$?", "@fax"]
FAX_JOB = ["LanFax Resolution", "LanFax Send Speed", "LanFax Send Time", "LanFaxConfSheet",
           "LanFax Cover Sheet Option", "LanFax Credit Card", "LanFax Dialing Prefix"]
# The fax window opens as the job type is chosen, or (the Ravel R6's) at Print.
FAX_SCRIPTS = [
    "choose JobType {option}\n{recipient}{typed}press \"LanFax OK Button\"\n"
    "press \"Print Button\"\n",
    "choose JobType {option}\npress \"Print Button\"\n{recipient}{typed}"
    "press \"LanFax OK Button\"\npress \"Print Button\"\n",
]
PRINT = "press \"Print Button\"\n"
FAX_RECIPIENT = ("press AddFaxRcpt\ntype RecipientName Ann\ntype RecipientNumber 5551234\n"
                 "press \"LanFaxAddRcpt OK Button\"\n")
# A job saved into one of the printer's folders, on the models that store jobs.
SAVED_JOB = ["InstOptJobStorage=JobStorageInstalled?", "JobType=Saved"]
# A job saved on the printer's disk, with what the model needs installed for it.
SAVED_JOB_STORED = ["InstOptJobStorage=JobStorageInstalled?",
                    "InstOptHardDrive=~^(HardDriveInstalled|True)$?",
                    "InstOptSavedJob=~^(True|On|SavedJobOn)$?", "JobType=Saved"]
PREREQUISITES = {}
# A booklet's choices, printed with the document of 48 pages.
BOOKLET_CHOICES = ["GutterValue", "CreepValue", "BookletPageOrder", "FitNewPaperSize",
                   "TargetPaperSize", "BookletFinishing"]
for _keys, _sets in (
    (BOOKLET_CHOICES, BOOKLET),
    # A booklet's fold, with the booklet maker that folds it, then without.
    (["BookletFinishing"], [BOOKLET_MAKER + items for items in BOOKLET] + BOOKLET),
    (["CustomPaperWidth", "CustomPaperHeight", "PaperUnits"], CUSTOM_SIZE),
    # The policy for a size the tray does not hold, which a job carries for a tray chosen, not
    # for the automatic one.
    (["AdvMediaSizeMismatch", "QelMediaSizeMismatch"], [["QelPaperTray=~Tray1$"]]),
    # The special pages list's mark of inserts or exception pages, whose rules print one page a
    # side: on pages laid out N-up (a text's).
    (["NumExceptions"], [["NUpSetting=Nup2"]]),
    (["PKeyDelayHr", "PKeyDelayMin", "PrintAmpm"], [["JobType=Delay"]]),
    (["SavedFilename", "SaveAndPrint", "SaveSecureJob", "SavedFolder"], [SAVED_JOB_STORED]),
    # A secured saved job's passcode: the saved job secured (SaveSecureJob, or the personal
    # job of PersonalSharedSel), or the personal saved print that carries it.
    (["SecureSavedPassCode", "SecureSavedConfirmPass"],
     [SAVED_JOB_STORED + ["SaveSecureJob=~(On|True)$?", "PersonalSharedSel=~Personal?"],
      SAVED_JOB_STORED[:-1] + ["JobType=PersonalSaved", "PersonalSharedSel=~Personal?",
                               "SavedFilename=stored?"]]),
    (["STMMailbox"], [SAVED_JOB]),
    # A folder job's name, a secured folder's passcode, and the folder secured with one: the job
    # goes into a folder, which the folder dialog requires (a job without one is refused).
    (["STMJobName"], [SAVED_JOB + ["STMMailbox=1"]]),
    (["STMPassCode"], [SAVED_JOB + ["STMMailbox=1", "STMSecure=*"]]),
    (["STMSecure"], [SAVED_JOB + ["STMMailbox=1", "STMPassCode=1234"]]),
    (["ProofJobName"], [["JobType=Proof"], ["JobType=Sample"]]),
    (["PersonalJobName", "PersonalPassCode", "PersonalSharedSel"],
     [["InstOptHardDrive=~^(HardDriveInstalled|True)$?", "JobType=Personal"]]),
    (["PassCode"], [["JobType=Secure"]]),
    (["SeparatorType", "SeparatorMediaTray", "SeparatorMediaType"], TRANSPARENCIES),
    # A separator's colour and tray, of printed separators, of blank ones, or of any.
    (["SeparatorColor", "AdvSeparatorTray"],
     [items + ["SeparatorType=~Printed|Job"] for items in TRANSPARENCIES] +
     [items + ["SeparatorType=~Blank"] for items in TRANSPARENCIES] + TRANSPARENCIES),
    # The colour adjustments of the VRMK ticket, made under the colour mode that adjusts.
    (["LightenDarken", "CMYKSourceColor", "OutputColorCorrection"], [["ColorMode=CCAdjustment"]]),
    # The binding edge of the finishing whose place depends on it.
    (["BindingEdge"],
     [["PKeyStapleOutput=~Double"], ["PKeyPunchOutput=*"], ["PKeyStapleOutput=*"]]),
    (["CustomTabMargin"], [["TabMarginShift=TabCustom"]]),
    (["TabMarginUnits"], [["TabMarginShift=TabCustom", "CustomTabMargin=1"]]),
    (["SquareFoldOptions"], [["SquareFold=True"]]),
    (["TrimLength"], [["TrimOutsideEdge=True"]]),
    # The fold beside the banner page's feed edge.
    (["FoldOptions"], [["BannerPage=~On$"], []]),
    (["CFSize_JobSize", "CFType_AutoType", "CFColor_AutoColor", "CBSize_JobSize",
      "CBType_AutoType", "CBColor_AutoColor", "CFSize_A4", "CFSize_Letter", "CFType_Plain",
      "CFColor_White", "CFColor_Yellow", "CBSize_A4", "CBSize_Letter", "CBType_Plain",
      "CBColor_White", "CBColor_Yellow", "CFInserterMenuItem", "CBInserterMenuItem",
      "SPFCoverPrintingOptions", "SPBCoverPrintingOptions", "SPCoverPrintingOptions",
      "NumberInSequence", "NumberInSequence2", "NumberInSequence3", "NumberInSequence4",
      "NumberInSequence5", "SPPaperUnits", "SPCustomPaperWidth", "SPCustomPaperHeight",
      "SPAdvPaperSize", "SPAdvPaperType", "SPAdvPaperColor", "CoverPaperSize", "CoverPaperType",
      "CoverPaperColor", "FrontCoverSource", "BackCoverSource", "AdvCoverTray", "CoverSheet",
      "BackCoverSheet"], COVERS),
    (["N-UpOutlines"], [["NUpSetting=Nup2"]]),
    # The default codes with the IDs their systems send, which a job without them refuses.
    (["JBAEnabled"], [["AcctPrompt=~^(DefAcctCodes|AcctPromptNone)$", "DefUserID=u0?",
                       "DefAcctID=a0?"]]),
    (["DefUserID", "DefAcctID", "DefAcctType", "DefUserPasscode", "DefBillingID",
      "DefBillingPasscode", "ConcealUserID", "ConcealAccount", "SaveAcctCodes", "JBAUserID",
      "JBAUserPasscode", "JBAAcctID", "JBABillingID", "JBABillingPasscode", "JBANetUserID",
      "JBANetAccountID", "JBAAudUserID", "JBAAudAccountID", "JBAAudAcctType",
      "AcctColorModeSwitch", "CSAFDI", "CSAFDIPrompt"],
     [["JBAEnabled=SendAll", "AcctPrompt=DefAcctCodes"],
      ["JBAEnabled=StandardAccounting", "AcctPrompt=~^(DefAcctCodes|AcctPromptNone)$",
       "DefUserID=u0"],
      ["JBAEnabled=NetworkAccounting", "AcctPrompt=~^(DefAcctCodes|AcctPromptNone)$",
       "DefUserID=u0", "DefAcctID=a0"]]),
    (FAX_JOB, [FAX]),
    (["SendAtHr", "SendAtMin", "SendAtAmPm"], [FAX + ["LanFax Send Time=*"]]),
    # The prefix and card number are typed in the fax window (the command line takes no text of
    # a window's own entry that has no feature behind it).
    (["LanFax Dialing Prefix"], [FAX + ["@type \"LanFax Dialing Prefix Info\" 9"]]),
    (["LanFax Credit Card"], [FAX + ["@type \"LanFax Credit Card Info\" 4111"]]),
    (["Cover Sheet Custom Text", "LanFax Cover Sheet Notes", "Sender Fax Name",
      "Sender Fax Number", "Sender Fax Organization", "Sender Fax Tel Number",
      "Sender Fax Email Addr", "Sender Info", "Show Sender Info"],
     [FAX + ["LanFax Cover Sheet Option=*"]]),
):
    for _key in _keys:
        PREREQUISITES[_key] = _sets

# The settings road: a row of these features (finishing, job type, special pages, accounting and
# paper) that prints its choice from the command line is also made in the queue's settings window
# (-MS, the same options on its command line) and saved, and the file given with -os= (the
# installable options on the command line) must print the same job; a feature whose choice a
# settings file does not bring back is named in the model's README under "Not kept by a settings
# file".
SETTINGS_ROAD = re.compile(
    r"Stapl|Punch|Fold|Booklet|Finishing|Trim|Collat|Offset|OutputDest|Destination|"  # finishing
    r"^JobType$|Save|Secure|Proof|Personal|Delay|Ampm|^STM|PassCode|ConfirmPass|"     # job type
    r"^(CF|CB|SP|Insert|Exception|Cover|AdvCover|QelCover|FrontCover|BackCover)|"    # special pages
    r"^NumberInSequence|^NumExceptions|"
    r"^JBA|Acct|^Def(User|Acct|Billing)|^Conceal|^CSAFDI|"                           # accounting
    r"Paper|Media|Tray|^Duplex$|CustomSizeDuplex")                                    # paper
SETTINGS_SAVE = "press \"Save Queue Settings Button\"\n"

# The older host's clock for every run (2026-03-02 10:30 UTC), so that a time a job carries (a
# delayed job's release, a banner's date) changes only with the choices.
CLOCK = "1772447400"
# One page with the structure a booklet's imposition needs (the page after the prolog).
PS_DOCUMENT = ("%!PS-Adobe-3.0\n%%Title: One page\n%%Pages: 1\n%%BoundingBox: 0 0 612 792\n"
               "%%EndComments\n%%BeginProlog\n%%EndProlog\n%%BeginSetup\n%%EndSetup\n"
               "%%Page: 1 1\n/Helvetica findfont 24 scalefont setfont\n"
               "72 720 moveto (One page) show\nshowpage\n%%Trailer\n%%EOF\n")
# Forty-eight pages (twelve sheets) for a booklet's choices: its creep grows sheet by sheet, in
# tenths of a point on some lines.
PAGES_DOCUMENT = ("%!PS-Adobe-3.0\n%%Title: Pages\n%%Pages: 48\n%%BoundingBox: 0 0 612 792\n"
                  "%%EndComments\n%%BeginProlog\n%%EndProlog\n%%BeginSetup\n%%EndSetup\n" +
                  "".join("%%%%Page: %d %d\n/Helvetica findfont 24 scalefont setfont\n"
                          "72 720 moveto (Page %d) show\nshowpage\n" % (n, n, n)
                          for n in range(1, 49)) +
                  "%%Trailer\n%%EOF\n")
# More lines than a page holds, so that the bottom margin moves a page break, and one line longer
# than a line, so that the right margin moves where it wraps.
TEXT_DOCUMENT = ("".join("Line %d of a short text.\n" % n for n in range(1, 71)) +
                 "A last line that runs on past the right margin of the page, as the long lines "
                 "of a listing do, and wraps where the margin is.\n")


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("stage")
    parser.add_argument("documents")
    parser.add_argument("checkout")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--only", default="", help="the sample queues to run, by name")
    parser.add_argument("--verbose", action="store_true", help="print every row")
    parser.add_argument("--rows", default="",
                        help="write every row into this file, tab-separated")
    return parser.parse_args()


# --- The models' data -----------------------------------------------------------------------

class Feature:
    def __init__(self, key, kind, default, options=(), top=0.0):
        self.key, self.kind, self.default = key, kind, default
        self.options, self.top = list(options), top

    def values(self):
        """The values a row tries, in order: the options but the default, a number beside the
        default within the limits, a text a feature of its kind takes."""
        if self.kind == "select":
            return [option for option in self.options if option != self.default]
        if self.kind == "spin":
            try:
                number = float(self.default)
            except (TypeError, ValueError):
                number = 0.0
            # One above, one below and ten above, in range (a clock's hour 12 has no 13; a
            # booklet's creep moves a page only by a few points).
            return ["%g" % value for value in (number + 1, number - 1, number + 10)
                    if value >= 0 and (self.top <= 0 or value <= self.top)]
        if re.search(r"Mailbox", self.key):
            return ["5"]
        if re.search(r"Pages$", self.key):
            return ["1"]
        if re.search(r"Pass|ID$|Number", self.key):
            return ["1234"]
        return ["Choices"]


def read_features(documents, model):
    """The features of a model's generated definition, in document order."""
    path = os.path.join(documents, model, "xml", "pPrintDriverXMLData.xml")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    features = []
    for match in re.finditer(r'<Feature Keyword="([^"]*)"([^>]*?)(/?)>', text):
        key, attributes, empty = match.groups()
        default = re.search(r'Default="([^"]*)"', attributes)
        default = default.group(1) if default else ""
        if empty:
            features.append(Feature(key, "text", default))
            continue
        body = text[match.end():text.find("</Feature>", match.end())].lstrip()
        if body.startswith("<Select"):
            options = re.findall(r'<Option Keyword="([^"]*)" Value="([^"]*)"', body)
            # A default given as an option's value, not its keyword, names that option.
            by_value = [keyword for keyword, value in options if value == default]
            if default not in [keyword for keyword, _ in options] and by_value:
                default = by_value[0]
            features.append(Feature(key, "select", default,
                                    [keyword for keyword, _ in options]))
        elif body.startswith("<Spin"):
            top = re.search(r'Max="([^"]*)"', body)
            lower = re.search(r'LowerLimit="([^"]*)"', attributes)
            upper = re.search(r'UpperLimit="([^"]*)"', attributes)
            limit = float(top.group(1)) if top else 0.0
            if lower and upper and float(upper.group(1)) > float(lower.group(1)):
                limit = float(upper.group(1))
            features.append(Feature(key, "spin", default, top=limit))
        else:
            features.append(Feature(key, "text", default))
    return features


def readme_keys(readme, headings=("## Choices sent by nothing", "## Set in the window only")):
    """The keys a model's README names under "Choices sent by nothing" or "Set in the window
    only" (or the headings given), one "- `Key`" a line; a key named twice is returned in the
    second list."""
    keys, twice, listing = set(), [], False
    with open(readme, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                listing = line.strip() in headings
                continue
            match = re.match(r"- `([^`]+)`", line)
            if listing and match:
                if match.group(1) in keys:
                    twice.append(match.group(1))
                keys.add(match.group(1))
    return keys, twice


def setup_groups(readme):
    """The set-up features the top README names as a group: the backquoted names of its paragraph
    that begins "The older models' set-up features"; a name ending in "*" stands for every
    feature it begins."""
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    start = text.find("The older models' set-up features")
    if start < 0:
        return None
    end = text.find("\n\n", start)
    return re.findall(r"`([^`]+)`", text[start:end if end > 0 else len(text)])


def in_group(key, group):
    return any(key.startswith(name[:-1]) if name.endswith("*") else key == name for name in group)


def staged_sample_queues(stage, checkout):
    """Each staged older model's sample queue file: (model, path)."""
    for conf in sorted(glob.glob(os.path.join(checkout, "models", "older", "*",
                                              "sample-queues.conf"))):
        model = os.path.basename(os.path.dirname(conf))
        if os.path.exists(os.path.join(stage, "plugins", "older", "lib%s.so" % model)):
            yield model, conf


def sample_queues(stage, checkout):
    """Each staged older model's sample queues: (model, queue, transmit queue)."""
    queues = []
    for model, conf in staged_sample_queues(stage, checkout):
        queue = None
        with open(conf, encoding="utf-8") as f:
            for line in f:
                match = re.match(r"\[queue (\S+)\]", line)
                if match:
                    queue = match.group(1)
                match = re.match(r"transmit\s*=\s*(\S+)", line)
                if match and queue:
                    queues.append((model, queue, match.group(1)))
    return queues


def write_queues(stage, checkout):
    """The staged queue database afresh: the older sample queues and each one's twin with a
    window, "<queue>-window"; false when kestqueuedb fails."""
    queues, twins = [], []
    for _, conf in staged_sample_queues(stage, checkout):
        in_queue = False
        with open(conf, encoding="utf-8") as f:
            for line in f:
                line = line.rstrip("\n")
                queues.append(line)
                if line.startswith("["):
                    in_queue = line.startswith("[queue ")
                if not in_queue:
                    continue
                if line.startswith("[queue "):
                    line = "[queue %s-window]" % line[len("[queue "):-1]
                elif re.match(r"ui\s*=", line):
                    line = "ui = yes"
                twins.append(line)
    conf = os.path.join(stage, "db", "choices-queues.conf")
    with open(conf, "w", encoding="utf-8") as f:
        f.write("\n".join(queues + [""] + twins) + "\n")
    written = subprocess.run([os.path.join(stage, "tools", "kestqueuedb"), conf,
                              os.path.join(stage, "db", "que.zdb")], stdout=subprocess.DEVNULL)
    return written.returncode == 0


def choose(features, wanted):
    """A prerequisite set as the model has it ("FEATURE=OPTION" each), or None when it lacks one
    of its choices that is not optional."""
    chosen = []
    for item in wanted:
        if item == "@fax":
            job_types = features.get("JobType")
            found = [o for o in (job_types.options if job_types else []) if re.match(r"Fax", o)]
            if not found:
                return None
            chosen.append("@fax=" + found[0])
            continue
        if item.startswith("@type "):
            chosen.append(item)
            continue
        optional = item.endswith("?")
        key, value = item.rstrip("?").split("=", 1)
        feature = features.get(key)
        options = feature.options if feature is not None else []
        if feature is not None and feature.kind != "select":
            pass  # a number or a text, as written
        elif value == "*":
            others = [option for option in options if option != feature.default]
            value = others[0] if others else None
        elif value.startswith("~"):
            found = [option for option in options if re.search(value[1:], option)]
            value = found[0] if found else None
        elif value not in options:
            value = None
        if value is None:
            if optional:
                continue
            return None
        chosen.append("%s=%s" % (key, value))
    return chosen


# --- Running kestrun ------------------------------------------------------------------------

def window_script(prerequisites):
    """The command line's options and the GUI script (None: no window) of a prerequisite set.
    "@print": the options on the command line, then Print in the queue's window; "@choose": each
    choice made in the window's menus instead (a model whose command line does not take it, as the
    first line's booklet), the installable options staying on the command line, then Print;
    "@fax=OPTION:FORM": the fax job type chosen, a recipient added and the fax window's OK pressed
    in the script's FORM, with the lines of each "@type ENTRY TEXT" typed there, then Print."""
    options = [item for item in prerequisites if not item.startswith("@")]
    typed = "".join(item[1:] + "\n" for item in prerequisites if item.startswith("@type "))
    fax = [item[len("@fax="):].rsplit(":", 1) for item in prerequisites
           if item.startswith("@fax=")]
    if fax:
        job_type, form = fax[0]
        return options, FAX_SCRIPTS[int(form)].format(option=job_type, recipient=FAX_RECIPIENT,
                                                      typed=typed)
    if "@choose" in prerequisites:
        chosen = "".join('choose "%s" "%s"\n' % tuple(item.split("=", 1)) for item in options
                         if not INSTALLABLE.search(item.split("=", 1)[0]))
        return [item for item in options if INSTALLABLE.search(item.split("=", 1)[0])], \
            chosen + PRINT
    if "@print" in prerequisites:
        return options, PRINT
    return options, None


class Runner:
    """Runs kestrun in the staged tree, each worker thread with its own spool folder, log and
    recording spooler; the documents are shared."""

    def __init__(self, stage):
        self.stage = stage
        self.root = tempfile.mkdtemp(prefix="kestrun-choices-")
        self.local = threading.local()
        self.count = 0
        self.seconds = 0.0
        self.lock = threading.Lock()
        for name, text in (("job.ps", PS_DOCUMENT), ("notes.txt", TEXT_DOCUMENT),
                           ("pages.ps", PAGES_DOCUMENT)):
            with open(os.path.join(self.root, name), "w", encoding="ascii") as f:
                f.write(text)
        self.host = socket.gethostname().encode()

    def close(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def folder(self):
        """The worker's folder: its spool root, log, spooler record and an lp and lpr that keep
        the job file they are given."""
        folder = getattr(self.local, "folder", None)
        if folder is None:
            folder = tempfile.mkdtemp(dir=self.root, prefix="worker-")
            os.makedirs(os.path.join(folder, "bin"))
            os.makedirs(os.path.join(folder, "spooler"))
            for program in ("lp", "lpr"):
                path = os.path.join(folder, "bin", program)
                with open(path, "w", encoding="ascii") as f:
                    f.write('#!/bin/sh\nfor last; do :; done\ncp "$last" "$SPOOLER_RECORD/job"\n')
                os.chmod(path, 0o755)
            self.local.folder = folder
        return folder

    def home(self):
        """The worker's installation home for the runs that save settings: links to every entry
        of the stage, so that the ".settings" a settings window writes stays the worker's."""
        folder = self.folder()
        home = os.path.join(folder, "home")
        if not os.path.isdir(home):
            os.makedirs(home)
            for entry in os.listdir(self.stage):
                if entry != ".settings":
                    os.symlink(os.path.join(self.stage, entry), os.path.join(home, entry))
        return home

    def settings_road(self, queue, transmit, options, document):
        """The options made in the queue's settings window and saved, then the file given with
        -os= to a job of the queue, the installable options on its command line: the status and
        normalised job of that job (None when the settings were not saved or nothing printed)."""
        folder, home = self.folder(), self.home()
        settings = os.path.join(home, ".settings")
        if os.path.exists(settings):
            os.unlink(settings)
        script = os.path.join(folder, "settings.gui")
        with open(script, "w", encoding="utf-8") as f:
            f.write(SETTINGS_SAVE)
        saved = self.run(queue, transmit, [], None, document,
                         ["-MS", queue] + ["-o" + each for each in options], home,
                         {"KEST_GuiScript": script,
                          "KEST_GuiTranscript": os.path.join(folder, "transcript")})
        if saved[0] != 0 or not os.path.exists(settings):
            return saved[0], None, saved[2]
        installed = [each for each in options if INSTALLABLE.search(each.split("=", 1)[0])]
        return self.run(queue, transmit, installed + ["s=" + settings], None, document,
                        None, home)

    def normalised(self, job, folder):
        """The job without what changes from run to run (the clock is fixed: OlderClock)."""
        job = job.replace(folder.encode(), b"FOLDER").replace(self.host, b"HOST")
        return re.sub(rb"dfA\d+", b"dfAN", job)

    def run(self, queue, transmit, prerequisites, option=None, document="job.ps", arguments=None,
            home=None, settings=None):
        """One run of kestrun with the prerequisites and the row's option: its status, the
        normalised job (None when nothing was spooled) and the log. Prerequisites that begin with
        "@" print from the queue's window instead (window_script). Given arguments run in place
        of the job's, in the home given (the stage), with the settings given in the
        environment."""
        folder = self.folder()
        os.makedirs(os.path.join(folder, "spool", transmit), exist_ok=True)
        for name in ("spooler/job", "log"):
            if os.path.exists(os.path.join(folder, name)):
                os.unlink(os.path.join(folder, name))
        environment = dict(os.environ, KEST_LogPath=os.path.join(folder, "log"),
                           KEST_SpoolDirectory=os.path.join(folder, "spool") + "/",
                           SPOOLER_RECORD=os.path.join(folder, "spooler"), TZ="UTC", USER="alice",
                           LANG="C", LC_ALL="C", KEST_PrintingSubsystem="V5",
                           KEST_SnmpTimeout="10", KEST_SnmpRetries="0", KEST_OlderClock=CLOCK)
        environment["PATH"] = os.path.join(folder, "bin") + ":" + os.environ.get("PATH", "/bin")
        options, script = window_script(prerequisites)
        if option is not None:
            options.append(option)
        if arguments is not None:
            arguments = ["./kestrun"] + arguments
            environment.update(settings or {})
        elif script is None:
            arguments = ["./kestrun", "-d" + queue, "-oNoUi"]
        else:
            path = os.path.join(folder, "script.gui")
            with open(path, "w", encoding="utf-8") as f:
                f.write(script)
            environment["KEST_GuiScript"] = path
            environment["KEST_GuiTranscript"] = os.path.join(folder, "transcript")
            arguments = ["./kestrun", "-d" + queue + "-window"]
        if not arguments[1].startswith("-MS"):
            arguments += ["-o" + each for each in options] + [os.path.join(self.root, document)]
        started = time.monotonic()
        status = subprocess.run(arguments, cwd=home or self.stage, env=environment,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
        with self.lock:
            self.count += 1
            self.seconds += time.monotonic() - started
        job = log = None
        if os.path.exists(os.path.join(folder, "spooler", "job")):
            with open(os.path.join(folder, "spooler", "job"), "rb") as f:
                job = self.normalised(f.read(), folder)
        if os.path.exists(os.path.join(folder, "log")):
            with open(os.path.join(folder, "log"), encoding="utf-8", errors="replace") as f:
                log = f.read()
        return status, job, log or ""


def error_lines(log):
    return [line for line in log.splitlines() if re.search(r" - (ERROR|FATAL)/", line)]


def windowed(prerequisites):
    return any(item.startswith("@") for item in prerequisites)


# --- The rows -------------------------------------------------------------------------------

class Checks:
    def __init__(self, arguments):
        self.arguments = arguments
        self.runner = Runner(arguments.stage)
        self.baselines = {}
        self.baseline_lock = threading.Lock()
        self.features = {}
        self.failures = []
        self.counts = {}
        self.rows = []
        # The rows the settings road tries again: (queue, transmit, key, options, document, job).
        self.settings_rows = []
        self.settings_counts = {}
        self.models = {}
        self.not_kept = {}

    def baseline(self, queue, transmit, prerequisites, document="job.ps"):
        """The run of the prerequisites alone, once per queue, set and document."""
        key = (queue, tuple(prerequisites), document)
        with self.baseline_lock:
            owner = key not in self.baselines
            if owner:
                self.baselines[key] = concurrent.futures.Future()
            future = self.baselines[key]
        if owner:
            future.set_result(self.runner.run(queue, transmit, prerequisites, document=document))
        return future.result()

    def fax_form(self, queue, transmit, prerequisites):
        """The prerequisites with the fax job type's item ("@fax=OPTION") given the script form
        that prints a fax job from the queue's window ("@fax=OPTION:FORM"): the first whose job
        goes out, the last when none does."""
        if not any(item.startswith("@fax=") for item in prerequisites):
            return prerequisites
        for form in range(len(FAX_SCRIPTS)):
            chosen = [item + ":%d" % form if item.startswith("@fax=") else item
                      for item in prerequisites]
            if self.baseline(queue, transmit, chosen)[1] is not None:
                break
        return chosen

    def candidates(self, model, feature):
        """The prerequisite sets a feature's row tries in turn: each set of the table the model
        has (none when the table has no row), then each printed from the queue's window, by the
        command line, then chosen in its menus, where the Print button's dialogs read what only a
        window holds (the accounting's default codes, say)."""
        sets = [chosen for chosen in (choose(self.features[model], wanted)
                                      for wanted in PREREQUISITES.get(feature.key, []))
                if chosen is not None] or [[]]
        # A set the model has as another (its optional choices missing) is tried once.
        sets = [chosen for n, chosen in enumerate(sets) if chosen not in sets[:n]]
        plain = [chosen for chosen in sets if not windowed(chosen)]
        return (sets + [chosen + ["@print"] for chosen in plain] +
                [chosen + ["@choose"] for chosen in plain if chosen])

    def printing_set(self, queue, transmit, sets, document):
        """The first prerequisite set whose job alone prints; none when no set's does."""
        for prerequisites in sets:
            if self.baseline(queue, transmit, self.fax_form(queue, transmit, prerequisites),
                             document)[1] is not None:
                return prerequisites
        return []

    def feature_row(self, queue, transmit, feature, sets, named):
        """A feature's row: how it passes ("job", "refused", "rules", "README"; None when it
        fails), the value and the prerequisites that showed it."""
        document = ("notes.txt" if feature.key in TEXT_LAYOUT else
                    "pages.ps" if feature.key in BOOKLET_CHOICES else "job.ps")
        # One value other than the default, and the next two while the job stays the same; a
        # feature the README names with its first value, after the first set that prints (none
        # when no set does), which must leave the job as it is: a set that prints nothing would
        # leave nothing to compare.
        values = feature.values()[:3]
        if named:
            values, sets = values[:1], [self.printing_set(queue, transmit, sets, document)]
        refused = rules = dropped = None
        for prerequisites in sets:
            prerequisites = self.fax_form(queue, transmit, prerequisites)
            base_job = self.baseline(queue, transmit, prerequisites, document)[1]
            for value in values:
                option = "%s=%s" % (feature.key, value)
                status, job, log = self.runner.run(queue, transmit, prerequisites, option, document)
                if status == 0 and job is not None and job != base_job:
                    if (not named and not windowed(prerequisites)
                            and SETTINGS_ROAD.search(feature.key)):
                        with self.baseline_lock:
                            self.settings_rows.append((queue, transmit, feature.key,
                                                       prerequisites + [option], document, job))
                    return (None if named else "job"), value, prerequisites
                # Refused without a window, where the prerequisites alone print.
                if (status != 0 and job is None and base_job is not None and error_lines(log)
                        and not windowed(prerequisites)):
                    refused = refused or (value, prerequisites)
                elif re.search(re.escape(option) + r" changed to \S+ by the model's rules", log):
                    rules = rules or (value, prerequisites)
                # Taken without a window and the job as it was, before any value was refused.
                elif (status == 0 and job is not None and base_job is not None and not refused
                      and not windowed(prerequisites)):
                    dropped = dropped or (value, prerequisites)
        if refused and dropped and not named:
            return None, "%s taken and dropped, %s refused" % (dropped[0], refused[0]), refused[1]
        if refused:
            return ("refused",) + refused
        if rules:
            return ("rules",) + rules
        if named:
            return "README", values[0] if values else "", sets[0]
        if sets != [[]] and not self.printing_set(queue, transmit, sets, document):
            # The model takes none of the choices the feature needs first (the Opalis K19 keeps
            # the custom width in its data and refuses a custom size): the feature alone.
            return self.feature_row(queue, transmit, feature, [[]], named)
        return None, ",".join(values), sets[-1]

    def queue_rows(self, model, queue, transmit):
        """The queue's own rows, their failures: its plain job prints, logs no error and runs the
        same twice; -oOptions prints the option list or ends 1 with the usage lines."""
        failures = []
        status, job, log = self.baseline(queue, transmit, [])
        if status != 0 or job is None:
            failures.append("%s: the plain job did not print (status %d)" % (queue, status))
        failures += ["%s: the plain job logs %s" % (queue, line.strip())
                     for line in error_lines(log)]
        if self.runner.run(queue, transmit, [])[1] != job:
            failures.append("%s: the plain job changes from run to run" % queue)
        status, job, log = self.runner.run(queue, transmit, [], "Options")
        if model in OPTION_LIST_JOBS:
            if status != 0 or job is None or b"%%Title: Options List" not in job:
                failures.append("%s: -oOptions printed no option list (status %d)"
                                % (queue, status))
            failures += ["%s: -oOptions logs %s" % (queue, line.strip())
                         for line in error_lines(log)]
        elif status != 1 or job is not None or "kestrun -dQueue_Name -oOptions" not in log:
            failures.append("%s: -oOptions did not end 1 with the usage lines (status %d)"
                            % (queue, status))
        return failures

    def settings_row(self, queue, key, options, job, road):
        """A row of the settings road: the job of the saved settings is the row's job, or the
        model's README names the feature as not kept by a settings file."""
        model = self.models[queue]
        status, saved_job, log = road
        kept = saved_job is not None and saved_job == job
        named = key in self.not_kept[model]
        counts = self.settings_counts.setdefault(LINES[model], {})
        way = "kept" if kept and not named else "README" if named and not kept else None
        counts[way or "failed"] = counts.get(way or "failed", 0) + 1
        described = "%s -o%s from a settings file (-os=)" % (queue, " -o".join(options))
        if way is None and named:
            self.failures.append(described + ": named in the README as not kept, but it comes back")
        elif way is None:
            self.failures.append(described + ": the job is not the one the options print (status "
                                 "%d)%s" % (status, "".join("\n    " + line for line in
                                                             error_lines(log)[:3])))
        elif self.arguments.verbose:
            print("%-8s %s" % (way, described))

    def count(self, model, queue, feature, way, value, prerequisites, named):
        """Counts a row by its line and how it passed; notes a failure."""
        described = "%s -o%s=%s" % (queue, feature.key, value)
        if prerequisites:
            described += " after " + " ".join(prerequisites)
        if way is None and named:
            self.failures.append(described + ": named in the README, but the job changes")
        elif way is None:
            self.failures.append(described + ": the job is the same, and nothing logs or names "
                                 "why")
        elif self.arguments.verbose:
            print("%-8s %s" % (way, described))
        counts = self.counts.setdefault(LINES[model], {})
        counts[way or "failed"] = counts.get(way or "failed", 0) + 1
        self.rows.append((queue, feature.key, way or "FAILED", value, " ".join(prerequisites)))

    def run(self):
        arguments = self.arguments
        staged = {os.path.basename(path)[3:-3] for path in
                  glob.glob(os.path.join(arguments.stage, "plugins", "older", "lib*.so"))}
        unknown = sorted(staged - FIXTURES - set(LINES))
        if unknown:
            print("check-older-choices: staged models without a row in LINES: " +
                  ", ".join(unknown))
            return 2
        group = setup_groups(os.path.join(arguments.checkout, "README.md"))
        if not group:
            print("check-older-choices: README.md names no set-up features (a paragraph "
                  "beginning \"The older models' set-up features\")")
            return 1
        if not write_queues(arguments.stage, arguments.checkout):
            print("check-older-choices: kestqueuedb could not write the queues")
            return 1
        queues = sample_queues(arguments.stage, arguments.checkout)
        if arguments.only:
            queues = [entry for entry in queues if entry[1] in arguments.only.split(",")]
        started = time.monotonic()
        rows, queue_rows = [], []
        with concurrent.futures.ThreadPoolExecutor(max(1, arguments.jobs)) as pool:
            for model, queue, transmit in queues:
                self.features[model] = {feature.key: feature for feature in
                                        read_features(arguments.documents, model)}
                readme = os.path.join(arguments.checkout, "models", "older", model, "README.md")
                named, twice = readme_keys(readme)
                self.models[queue] = model
                self.not_kept[model] = readme_keys(readme, ("## Not kept by a settings file",))[0]
                self.failures += ["%s: %s is named twice in %s" % (queue, key, readme)
                                  for key in twice]
                self.failures += ["%s: %s is named in %s but is no feature of the model"
                                  % (queue, key, readme)
                                  for key in sorted(named - set(self.features[model]))]
                for feature in self.features[model].values():
                    if feature.kind == "select" and not feature.values():
                        continue
                    named_here = feature.key in named
                    if in_group(feature.key, group):
                        rows.append((model, queue, feature, named_here, None))
                        continue
                    rows.append((model, queue, feature, named_here, pool.submit(
                        self.feature_row, queue, transmit, feature,
                        self.candidates(model, feature), named_here)))
                queue_rows.append(pool.submit(self.queue_rows, model, queue, transmit))
            for model, queue, feature, named, future in rows:
                way, value, prerequisites = future.result() if future else ("set-up", "", [])
                self.count(model, queue, feature, way, value, prerequisites, named)
            for future in queue_rows:
                self.failures += future.result()
            roads = [(row, pool.submit(self.runner.settings_road, row[0], row[1], row[3], row[4]))
                     for row in self.settings_rows]
            for (queue, _, key, options, _, job), future in roads:
                self.settings_row(queue, key, options, job, future.result())
        elapsed = time.monotonic() - started
        if arguments.rows:
            with open(arguments.rows, "w", encoding="utf-8") as f:
                f.writelines("\t".join(row) + "\n" for row in self.rows)
        self.report(elapsed)
        self.runner.close()
        return 1 if self.failures else 0

    def report(self, elapsed):
        ways = ["job", "refused", "rules", "README", "set-up", "failed"]
        print("check-older-choices: rows by line and by how they pass:")
        print("  %-7s %5s " % ("line", "rows") + " ".join("%8s" % way for way in ways))
        for line in ("first", "second", "A", "B", "C", "D", "R6", "E"):
            counts = self.counts.get(line)
            if counts:
                print("  %-7s %5d " % (line, sum(counts.values())) +
                      " ".join("%8d" % counts.get(way, 0) for way in ways))
        print("check-older-choices: the settings road (-MS, then -os=) by line:")
        print("  %-7s %5s %8s %8s %8s" % ("line", "rows", "kept", "README", "failed"))
        for line in ("first", "second", "A", "B", "C", "D", "R6", "E"):
            counts = self.settings_counts.get(line)
            if counts:
                print("  %-7s %5d %8d %8d %8d" % (line, sum(counts.values()), counts.get("kept", 0),
                                                 counts.get("README", 0), counts.get("failed", 0)))
        runs = self.runner.count
        print("check-older-choices: %d jobs in %.1f s on %d workers (%.0f ms a job)"
              % (runs, elapsed, self.arguments.jobs, 1000 * self.runner.seconds / max(1, runs)))
        for failure in self.failures:
            print("check-older-choices: FAILED " + failure)


def main():
    arguments = parse_arguments()
    return Checks(arguments).run()


if __name__ == "__main__":
    sys.exit(main())
