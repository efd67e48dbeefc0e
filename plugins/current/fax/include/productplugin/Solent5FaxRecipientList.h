// An ordered list of fax recipient pointers with its own walk position. The list does not own
// its recipients by itself: removeFaxRecipient and removeAllFaxRecipients delete what they
// remove; clearAllFaxRecipients, appendRecipientList and the destructor never delete.
#pragma once

#include <list>
#include <string>

class Solent5FaxRecipient;

class Solent5FaxRecipientList {
  public:
    using Elements = std::list<Solent5FaxRecipient*>;

    Solent5FaxRecipientList();
    ~Solent5FaxRecipientList();
    Solent5FaxRecipientList(const Solent5FaxRecipientList&) = delete;
    Solent5FaxRecipientList& operator=(const Solent5FaxRecipientList&) = delete;

    // False for null; the same pointer may be added more than once.
    bool addFaxRecipient(Solent5FaxRecipient* recipient);
    // The element at index from 0, also remembered as the last fetched; null outside the list.
    Solent5FaxRecipient* getFaxRecipientN(int index);
    // Unlinks the first element equal to recipient and deletes the recipient.
    bool removeFaxRecipient(Solent5FaxRecipient* recipient);
    // Deletes every recipient, then empties the list.
    bool removeAllFaxRecipients();
    // Empties the list; the recipients live on.
    void clearAllFaxRecipients();
    // With restart the walk begins at the first element; null at the end, and again after it.
    Solent5FaxRecipient* walkFaxRecipientList(bool restart);
    // Appends the other list's pointers in their order; false when it is null or empty.
    bool appendRecipientList(Solent5FaxRecipientList* other);
    // The first element whose name followed by its fax number equals key.
    Solent5FaxRecipient* getFaxRecipientByKey(const std::string& key);
    Elements* getListObject() { return &elements; }
    int recipientListSize() const { return static_cast<int>(elements.size()); }

  private:
    Elements elements;
    Elements::iterator walkPosition;
    Solent5FaxRecipient* lastFetched = nullptr;
};
