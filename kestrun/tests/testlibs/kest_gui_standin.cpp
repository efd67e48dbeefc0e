// Stands in for a GUI library that lacks PopupMessageDialog: LoadCoreLibraryFunctions(2) must
// bind the four functions before it and then fail.

extern "C" {
bool UpdateGUI()
{
    return true;
}
bool EnterGUIEventLoop()
{
    return true;
}
bool UpdateFeatureFromWidget(void*)
{
    return true;
}
bool GetObjectProperty()
{
    return true;
}
}
