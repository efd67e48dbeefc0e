/*
 * Keeps fax recipient pointers in insertion order and hands them out by index, by key or one at a
 * time through a walk. The walk position is an iterator shared between calls, so removing,
 * clearing and looking up by key set it back to the first element. Removal also deletes the
 * recipients, while clearing and appending touch only the pointers.
 */
#include <productplugin/Solent5FaxRecipientList.h>

#include <productplugin/Solent5FaxRecipient.h>

Solent5FaxRecipientList::Solent5FaxRecipientList() : walkPosition(elements.begin()) {}

Solent5FaxRecipientList::~Solent5FaxRecipientList() = default;

bool Solent5FaxRecipientList::addFaxRecipient(Solent5FaxRecipient* recipient)
{
    if (!recipient) return false;
    // An iterator at the end stays at the end: a finished walk stays finished.
    elements.push_back(recipient);
    return true;
}

Solent5FaxRecipient* Solent5FaxRecipientList::getFaxRecipientN(int index)
{
    // The range check comes first because advancing an iterator past the end is undefined.
    if (index < 0 || index >= recipientListSize()) return nullptr;
    auto at = elements.begin();
    std::advance(at, index);
    lastFetched = *at;
    return lastFetched;
}

bool Solent5FaxRecipientList::removeFaxRecipient(Solent5FaxRecipient* recipient)
{
    bool removed = false;
    for (auto at = elements.begin(); at != elements.end(); ++at) {
        if (*at == recipient) {
            if (lastFetched == recipient) lastFetched = nullptr;
            elements.erase(at);
            delete recipient;
            removed = true;
            break;
        }
    }
    // The erased node may be the one the walk stood on, so the walk starts over, even when nothing
    // matched.
    walkPosition = elements.begin();
    return removed;
}

bool Solent5FaxRecipientList::removeAllFaxRecipients()
{
    for (Solent5FaxRecipient* recipient : elements) delete recipient;
    elements.clear();
    walkPosition = elements.begin();
    lastFetched = nullptr;
    return true;
}

void Solent5FaxRecipientList::clearAllFaxRecipients()
{
    elements.clear();
    walkPosition = elements.begin();
    lastFetched = nullptr;
}

Solent5FaxRecipient* Solent5FaxRecipientList::walkFaxRecipientList(bool restart)
{
    if (restart) walkPosition = elements.begin();
    if (walkPosition == elements.end()) return nullptr;
    // Returns the current element, then steps on: for A, B the calls give A, B, then null until a
    // restart.
    return *walkPosition++;
}

bool Solent5FaxRecipientList::appendRecipientList(Solent5FaxRecipientList* other)
{
    if (!other || other == this || other->elements.empty()) {
        // Appending a list to itself would read what it appends; do it from a copy.
        if (other != this || elements.empty()) return false;
        const Elements copy = elements;
        elements.insert(elements.end(), copy.begin(), copy.end());
        return true;
    }
    // Both lists now hold the same pointers, so only one of them may delete the recipients.
    elements.insert(elements.end(), other->elements.begin(), other->elements.end());
    return true;
}

Solent5FaxRecipient* Solent5FaxRecipientList::getFaxRecipientByKey(const std::string& key)
{
    Solent5FaxRecipient* found = nullptr;
    for (Solent5FaxRecipient* recipient : elements) {
        const char* name = recipient->getRecipientData("RecipientName");
        const char* number = recipient->getRecipientData("RecipientFaxNumber");
        // No separator is used: "Ann" with "123" matches "Ann123", and a null field counts as
        // empty.
        if (std::string(name ? name : "") + (number ? number : "") == key) {
            found = recipient;
            break;
        }
    }
    walkPosition = elements.begin();
    return found;
}
