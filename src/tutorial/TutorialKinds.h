#pragma once

// Registers the component kinds of the tutorial, so content can name them and template copies carry
// their stored fields. Safe to call more than once.
void RegisterTutorialKinds();
