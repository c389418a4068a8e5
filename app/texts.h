#pragma once

// The game's own texts: the window's title and what its message boxes say.
// They are fixed; the tests and the end-to-end runs read them from here.

inline constexpr char kWindowTitle[] = "Tessarok v1.0 - https://tessarok.example.org/";

// Captions: a failure to set the window up, the question about a missing
// fullscreen mode, a failure to take it down.
inline constexpr char kErrorCaption[] = "ERROR";
inline constexpr char kQuestionCaption[] = "Vuzo GL";
inline constexpr char kShutdownCaption[] = "SHUTDOWN ERROR";

// The question, Yes or No, and what No brings.
inline constexpr char kQuestionText[] =
    "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?";
inline constexpr char kClosingText[] = "Program Will Now Close.";

// Each step of setting the window up that can fail, in their order.
inline constexpr char kRegisterClassFailed[] = "Failed To Register The Window Class.";
inline constexpr char kCreateWindowFailed[] = "Window Creation Error.";
inline constexpr char kDeviceContextFailed[] = "Can't Create A GL Device Context.";
inline constexpr char kChoosePixelFormatFailed[] = "Can't Find A Suitable PixelFormat.";
inline constexpr char kSetPixelFormatFailed[] = "Can't Set The PixelFormat.";
inline constexpr char kCreateContextFailed[] = "Can't Create A GL Rendering Context.";
inline constexpr char kActivateContextFailed[] = "Can't Activate The GL Rendering Context.";
inline constexpr char kInitializationFailed[] = "Initialization Failed.";

// Each step of taking it down, in their order.
inline constexpr char kReleaseContextFailed[] = "Release Of DC And RC Failed.";
inline constexpr char kDeleteContextFailed[] = "Release Rendering Context Failed.";
inline constexpr char kReleaseDeviceContextFailed[] = "Release Device Context Failed.";
inline constexpr char kDestroyWindowFailed[] = "Could Not Release hWnd.";
inline constexpr char kUnregisterClassFailed[] = "Could Not Unregister Class.";
