// The older host's PostScript writer: the features and options of the GUI definitions'
// DriverFeature sections (the PostScript code of each option), the job's attributes, and the job
// itself, written in one pass to its output file (format: platform/uikit/README.md).
#pragma once

#include <uikit/AbstractPDLWriter.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One option of a writer feature: its key, label, code and font encoding.
class PostscriptOption {
  public:
    PostscriptOption() = default;
    explicit PostscriptOption(std::string key) : key_(std::move(key)) {}

    // "Key", "Label", "Code", "FontEncoding"; false for another name, or one that is not set
    // (an absent code or encoding).
    bool getOptionProperty(const std::string& name, std::string& value) const;
    bool setOptionProperty(const std::string& name, const std::string& value);

    const std::string& key() const { return key_; }
    const std::string& code() const { return code_; }
    bool hasEncoding() const { return hasEncoding_; }

  private:
    std::string key_, label_, code_, encoding_;
    bool hasCode_ = false;
    bool hasEncoding_ = false;
};

// The host's way for a plugin to make an option it adds to a feature (which then owns it).
PostscriptOption* CreatePostscriptOption();

class PostscriptFeature {
  public:
    explicit PostscriptFeature(std::string key) : key_(std::move(key)) {}

    const std::string& key() const { return key_; }
    // "Key", "DefaultCode", "CurrentOption" (the current option's key; false with none).
    bool getFeatureProperty(const std::string& name, std::string& value) const;
    // "CurrentOption": the current option's index, -1 with none.
    bool getFeatureProperty(const std::string& name, int& value) const;
    // "CurrentOption" by index (-1 for none; an index outside the options is refused).
    bool setFeatureProperty(const std::string& name, int value);
    // "CurrentOption" by key (a key naming no option leaves none current), "DefaultCode".
    bool setFeatureProperty(const std::string& name, const std::string& value);

    int getOptionCount() const { return static_cast<int>(options_.size()); }
    PostscriptOption* getOptionByIndex(int index) const;
    PostscriptOption* getOptionByKey(const std::string& key) const;
    PostscriptOption* getCurrentOption() const { return getOptionByIndex(current_); }
    // The same under the names the printer base library uses.
    PostscriptOption* fetchOption(int index) const { return getOptionByIndex(index); }
    PostscriptOption* fetchCurrentOption() const { return getCurrentOption(); }
    // Takes the option over; false for null.
    bool addOptionToFeature(PostscriptOption* option);

    // What the feature puts into the job: the current option's code, or without a current option
    // the feature's default code; empty for none.
    std::string code() const;

  private:
    std::string key_, defaultCode_;
    std::vector<std::unique_ptr<PostscriptOption>> options_;
    int current_ = -1;
};

class PostscriptPDLWriter {
  public:
    PostscriptPDLWriter();
    ~PostscriptPDLWriter();
    PostscriptPDLWriter(const PostscriptPDLWriter&) = delete;
    PostscriptPDLWriter& operator=(const PostscriptPDLWriter&) = delete;

    // Features, in the order the definitions declared them; a later feature of a known key
    // replaces the earlier one's options.
    PostscriptFeature* addFeature(const std::string& key);
    PostscriptFeature* getFeatureByName(const std::string& key) const;
    // The features in turn: the first with `first`, then each next; null after the last.
    PostscriptFeature* getNextFeature(bool first);

    // Attributes of the job: "FontSize", "TopMargin", ... (float), "Orientation", "Tab Size"
    // (int), "Target Font" (an option), "Source Filename", "Job Title" (text), "Page EndX",
    // "Page EndY" (float).
    bool setPDLAttribute(const std::string& name, int value);
    bool setPDLAttribute(const std::string& name, float value);
    bool setPDLAttribute(const std::string& name, PostscriptOption* option);
    bool setPDLAttribute(const std::string& name, const std::string& text, int, float);
    bool getPDLAttribute(const std::string& name, float& value) const;
    bool getPDLAttribute(const std::string& name, int& value) const;
    bool getPDLAttribute(const std::string& name, std::string& text) const;
    void setDebugMode() { debug_ = true; }

    // Creates the job's output file (never through a link, never over an existing file, mode
    // 0600); false, logged, when it cannot.
    bool openPDLFile(const std::string& path);
    // The kind of a print file by its first bytes (codes: platform/uikit/README.md); 0 for one
    // that cannot be read. The command line's "Man" makes a text file a manual page (11), its
    // "Relay" makes every readable file data the job carries unchanged (5).
    int determinePDLFileType(const std::string& file) const;
    enum class SourceHandling { Classify, ManPage, Relay };
    void setSourceHandling(SourceHandling handling) { sourceHandling_ = handling; }

    // Everything goes into the job in call order. The header: the DSC comments, then what the
    // plugin writes (its ticket comments); its end closes the comments and opens the setup, where
    // each feature operation puts its block at the call. The setup closes with the finishing
    // operation, or at the latest before the source. Text written before the header begins goes
    // to the head of the file (a PJL head), except a special-page ticket (from the host's
    // "%%BeginZOLTTicket" text to its end line), which is held for the place after the comments.
    // The ZOLT ticket as prefixed lines: each writer puts one line, the PDL attribute
    // "ZOLTPrefix" (text), the frame's element and a line feed, into the job at the call, in
    // order with the other text before the header. The elements: the ticket <ZOLTTicket>, its
    // operation attributes <operation-attributes> and its job ticket <job-ticket>.
    bool writeZOLTHeaderBegin();
    bool writeZOLTOAHeaderBegin();
    bool writeZOLTOAHeaderEnd();
    bool writeZOLTJTHeaderBegin();
    bool writeZOLTJTHeaderEnd();
    bool writeZOLTHeaderEnd();
    bool writeHeaderBegin(const char* title);
    bool writeHeaderEnd();
    bool writePDLLine(const std::string& line);
    bool insertRawData(const char* text);
    // One feature block: the code under the feature's name and the option's key (none for null).
    // An empty code puts nothing.
    bool insertPDLFeature(const std::string& code, const std::string& feature,
                          const PostscriptOption* option);
    // The same with the option named by the caller ("" for none).
    bool insertPDLFeature(const std::string& code, const std::string& feature,
                          const std::string& optionName);
    bool writeFeatureCode(const std::string& code, const std::string& feature, int)
    {
        return insertPDLFeature(code, feature, nullptr);
    }
    // The block of every feature with a code (its current option's, else its default code), in
    // the features' order.
    bool serializeFeatures();
    bool writeFeatureEnd();
    // The print file: PostScript (1) after its first line, plain text (2) laid out as pages by
    // the text attributes, any other kind byte for byte. False, logged, when it cannot be read
    // or written.
    bool insertSourceFile(const std::string& file, int type);
    // A block of plain text as the document, laid out as a plain text file is (`length` bytes).
    bool insertPlainText(const char* text, long length);
    // Closes the output: false when anything of the job could not be written.
    bool closePDLFile();
    // Whether a write failed since the output was opened.
    bool failed() const { return failed_; }
    const std::string& outputPath() const { return path_; }

  private:
    static int classify(const std::string& file);
    // Into the job, or while the setup is held into the setup.
    bool write(const std::string& bytes);
    // Into the job's file.
    bool writeOut(const std::string& bytes);
    // The held setup as one section, opened by the plugin or the writer and closed once; the
    // writer writes into the job from then on.
    std::string takeSetup();
    bool insertText(int fd);
    bool renderText(const std::string& text);
    std::string featureBlock(const std::string& key, const std::string& option,
                             const std::string& code) const;

    std::vector<std::unique_ptr<PostscriptFeature>> features_;
    std::size_t nextFeature_ = 0;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, PostscriptOption*> options_;
    bool debug_ = false;
    SourceHandling sourceHandling_ = SourceHandling::Classify;
    int fd_ = -1;
    bool failed_ = false;
    std::string path_;
    bool closeSetup();
    bool writeZoltFrameLine(const char* element);

    bool headerBegun_ = false;
    bool setupOpen_ = false;
    // The setup, held from the header's end until the document comes (or the job closes).
    bool holdingSetup_ = false;
    std::string heldSetup_;
    // The special-page ticket, held from its first line to its last and then until the header
    // ends.
    bool holdingTicket_ = false;
    std::string heldTicket_;
};

// Whether a text's first bytes are a manual page's roff source: a request or a comment on its
// first line.
inline bool StartsAsRoff(std::string_view head)
{
    for (const std::string_view mark : {".TH", ".\\\"", "'\\\"", ".so"})
        if (head.substr(0, mark.size()) == mark) return true;
    return false;
}

// The kinds of print file determinePDLFileType tells apart.
enum PDLFileType {
    kPDLUnknown = 0,
    kPDLPostScript = 1,
    kPDLText = 2,
    kPDLPDF = 3,
    kPDLPCL = 4,
    kPDLBinary = 5,
    kPDLSunRaster = 6,
    kPDLGIF = 7,
    kPDLTIFF = 8,
    kPDLJPEG = 9,
    kPDLPNG = 10,
    kPDLManPage = 11,
};
