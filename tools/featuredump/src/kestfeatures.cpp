// kestfeatures: loads a feature XML into libfeatures through the component director, exactly as
// kestrun does, and prints the dump of the master feature list followed by its PJL, PostScript
// and job-ticket serialisations.
//
//   kestfeatures [--library LIBFEATURES] [--preload LIBRARY]... [--installable-options]
//                [--log FILE] FEATURE_XML
//   kestfeatures --older PLUGIN
//
// --library             the feature library to load (default: the one this program is linked
//                       with, found beside it through $ORIGIN)
// --preload             a library loaded into the global scope first, e.g. the plugin whose
//                       callbacks the feature XML names (may be repeated)
// --installable-options include the installable-option ticket names, as a queue settings file does
// --log                 write the log, every module at level 4, to FILE
// --older               list the features of an older model's plugin (plugins/older/lib<Model>.so
//                       of an installation): each feature with its kind, its options and its
//                       default, from the definition the plugin carries
//
// Concealed values (passcodes, "Encrypted" features) are printed as **** in every section.
//
// Exit status: 0 on success, 1 when the document could not be loaded, 2 on a usage error.
// A feature XML with a fatal error ends the program with status 1 from inside the library.
#include <dlfcn.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <link.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <basekit/SharedLibrary.h>
#include <features/ConcealedValues.h>
#include <features/DriverFeatureSet.h>
#include <xmlkit/ComponentDirector.h>

namespace {

constexpr const char* kUsage =
    "usage: kestfeatures [--library LIBFEATURES] [--preload LIBRARY]... [--installable-options] "
    "[--log FILE] "
    "FEATURE_XML\n"
    "       kestfeatures --older PLUGIN\n";

// The feature library the loader brought in with this program, at the path it was found: the
// director must load that very object, not a second copy from elsewhere (the master list would
// then live in one copy and its type information in the other).
std::string linkedFeatureLibrary()
{
    void* loaded = dlopen("libfeatures.so", RTLD_LAZY | RTLD_NOLOAD);
    link_map* map = nullptr;
    std::string path;
    if (loaded != nullptr && dlinfo(loaded, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr &&
        map->l_name != nullptr)
        path = map->l_name;
    if (loaded != nullptr) dlclose(loaded);
    return path;
}

struct Options {
    std::string library = linkedFeatureLibrary();
    std::vector<std::string> preload;
    bool installableOptions = false;
    std::string logFile;
    std::string featureXML;
    std::string olderPlugin;
};

bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--library" && hasValue) {
            options.library = argv[++i];
        } else if (arg == "--preload" && hasValue) {
            options.preload.push_back(argv[++i]);
        } else if (arg == "--log" && hasValue) {
            options.logFile = argv[++i];
        } else if (arg == "--older" && hasValue) {
            options.olderPlugin = argv[++i];
        } else if (arg == "--installable-options") {
            options.installableOptions = true;
        } else if (!arg.empty() && arg[0] != '-' && options.featureXML.empty()) {
            options.featureXML = arg;
        } else {
            return false;
        }
    }
    return options.featureXML.empty() != options.olderPlugin.empty();
}

bool readFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}

std::string Attribute(xmlNode* node, const char* name)
{
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (value == nullptr) return "";
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

bool Named(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE &&
           xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// The first element of that name at or below the node.
xmlNode* FindElement(xmlNode* node, const char* name)
{
    for (; node != nullptr; node = node->next) {
        if (Named(node, name)) return node;
        if (xmlNode* found = FindElement(node->children, name)) return found;
    }
    return nullptr;
}

// The features of an older plugin's definition (its "PrintDriver" document, which the plugin
// carries as a text): one line a feature, its kind and default, then its options. A select's
// default is an option's place or its keyword; both print as the keyword. The plugin is read as a
// file, never loaded: nothing of it runs.
int ListOlderFeatures(const std::string& pluginPath)
{
    std::string image;
    if (!readFile(pluginPath, image)) {
        std::cerr << "kestfeatures: cannot read " << pluginPath << "\n";
        return 1;
    }
    const std::string head = "<?xml version=\"1.0\"?>\n<PrintDriver ";
    const std::size_t begin = image.find(head);
    const std::size_t end = begin == std::string::npos ? begin : image.find('\0', begin);
    if (begin == std::string::npos || end == std::string::npos) {
        std::cerr << "kestfeatures: " << pluginPath << " carries no feature definition\n";
        return 1;
    }
    const std::string text = image.substr(begin, end - begin);
    xmlDoc* doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "features.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlNode* root = doc != nullptr ? xmlDocGetRootElement(doc) : nullptr;
    if (root == nullptr) {
        std::cerr << "kestfeatures: the feature definition of " << pluginPath
                  << " cannot be read\n";
        if (doc != nullptr) xmlFreeDoc(doc);
        return 1;
    }
    if (xmlNode* section = FindElement(root, "QelFeatures")) {
        for (xmlNode* feature = section->children; feature != nullptr; feature = feature->next) {
            if (!Named(feature, "Feature")) continue;
            const std::string keyword = Attribute(feature, "Keyword");
            std::string defaultValue = Attribute(feature, "Default");
            std::string kind = "no options";
            std::vector<std::string> options;
            for (xmlNode* child = feature->children; child != nullptr; child = child->next) {
                if (child->type != XML_ELEMENT_NODE) continue;
                const std::string name(reinterpret_cast<const char*>(child->name));
                if (name == "Select") {
                    kind = "select";
                    for (xmlNode* option = child->children; option != nullptr;
                         option = option->next) {
                        if (Named(option, "Option"))
                            options.push_back(Attribute(option, "Keyword"));
                    }
                } else if (name == "Spin") {
                    kind = "number up to " + Attribute(child, "Max");
                } else if (name == "Edit") {
                    kind = "text of up to " + Attribute(child, "Max") + " characters";
                }
            }
            if (kind == "select" && !defaultValue.empty() &&
                defaultValue.find_first_not_of("0123456789") == std::string::npos) {
                const unsigned long place = std::strtoul(defaultValue.c_str(), nullptr, 10);
                if (place < options.size()) defaultValue = options[place];
            }
            std::cout << keyword << " (" << kind << ")";
            if (!defaultValue.empty()) std::cout << " default " << defaultValue;
            std::cout << "\n";
            if (!options.empty()) {
                std::cout << " ";
                for (const std::string& option : options) std::cout << " " << option;
                std::cout << "\n";
            }
        }
    }
    xmlFreeDoc(doc);
    std::cout.flush();
    return 0;
}

}  // namespace

// Feature definitions of the models name kestrun's update callback, which runs the constraints.
// This program loads no constraints, so its own callback, found by the same name, does nothing;
// without it a model's definitions could not be loaded here at all.
extern "C" __attribute__((visibility("default"))) int DefaultFeatureCallback()
{
    return 0;
}

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::cerr << kUsage;
        return 2;
    }
    if (!options.olderPlugin.empty()) return ListOlderFeatures(options.olderPlugin);
    if (!options.logFile.empty()) {
        AttributeMap levels;
        levels["Global"] = std::string("4");
        if (!InitializeLogger(options.logFile, &levels, "kestfeatures", false)) {
            std::cerr << "kestfeatures: cannot open the log file " << options.logFile << "\n";
            return 2;
        }
    }
    std::string xml;
    if (!readFile(options.featureXML, xml)) {
        std::cerr << "kestfeatures: cannot read " << options.featureXML << "\n";
        return 1;
    }
    for (const std::string& library : options.preload) {
        if (!OpenSharedLibrary(library.c_str(), RTLD_LAZY | RTLD_GLOBAL)) {
            std::cerr << "kestfeatures: cannot load " << library << ": " << dlerror() << "\n";
            return 1;
        }
    }
    if (!FetchComponentDirector()->loadComponentLibrary(xml, options.library)) {
        std::cerr << "kestfeatures: " << options.featureXML << " could not be loaded through "
                  << options.library << "\n";
        return 1;
    }
    auto getMasterFeatureList =
        reinterpret_cast<DriverFeatureSet* (*)()>(FetchSymbol("GetMasterFeatureList"));
    DriverFeatureSet* list = getMasterFeatureList ? getMasterFeatureList() : nullptr;
    if (!list) {
        std::cerr << "kestfeatures: the feature library made no master feature list\n";
        return 1;
    }

    // What this program prints is for people: secrets stay hidden in the serialisations too.
    for (int i = 0; i < list->GetNumberOfFeatures(); ++i) {
        auto* feature =
            dynamic_cast<IntermediateCoreFeature*>(list->GetFeatureInFeatureListByIndex(i));
        std::string value;
        if (feature && kest::IsConcealedFeature(feature) &&
            feature->getFeatureType() == FEATURE_TYPE_TEXTENTRY &&
            feature->getFeatureProperty("CurrentTextValue", value) && !value.empty()) {
            feature->setFeaturePropertyWithConstraintControl("CurrentTextValue",
                                                             kest::kConcealedText, true);
        }
    }

    std::cout << "== Dump ==\n" << std::flush;
    list->dumpFeatureListValues();
    const struct {
        const char* title;
        FeatureCommandType kind;
    } kinds[] = {{"PJL", FEATURE_COMMAND_PJL},
                 {"PostScript", FEATURE_COMMAND_PS},
                 {"Job ticket", FEATURE_COMMAND_VRMK}};
    for (const auto& k : kinds) {
        std::string out;
        list->serialize(out, k.kind, options.installableOptions, "", "");
        std::cout << "== " << k.title << " ==\n" << out;
        if (!out.empty() && out.back() != '\n') std::cout << "\n";
    }
    std::cout.flush();
    return 0;
}
