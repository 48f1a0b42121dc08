#pragma once
// The main window's docked property panel: the frames' registry (TFramePanel) put into the
// dock with every item frame and the paper frame registered, and each frame given what it
// needs from the layers above the frames: the parameter and code-page pickers, the paper
// setup dialog, the printers, the surface's size and ruler updates. The dock's title follows
// the panel's caption.
class QDockWidget;
class TDesignEvents;
class TFramePanel;
class TLabelDesign;
class TMainDesignLink;
class TPrintSystem;

// The panel becomes the dock's widget and is freed with it.
TFramePanel *DockPropertyPanel(QDockWidget &dock, TDesignEvents *events, TLabelDesign &surface, TMainDesignLink *link,
                               const TPrintSystem &printers);
