#pragma once

namespace merk::werkstatt {

// Application-wide settings of the text workshop, for the program and its tests alike.

// Names the application and its desktop entry, and keeps Qt's file dialogs from writing their
// history into the user's configuration: the workshop writes no file but the texts it saves.
void SetUpWorkshopApplication();

} // namespace merk::werkstatt
