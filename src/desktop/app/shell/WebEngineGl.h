#pragma once

// Gives the web engine the shared OpenGL context it needs, made only now rather than with the application
// object: the resident program draws widgets only, and a GL driver mapped all day for a main window that may
// never open costs tens of megabytes. Call once before the web module is loaded; later calls do nothing.
// Where no OpenGL context can be made, the web engine is left to its GL-less path.
void ShareGlContextForWebEngine();
