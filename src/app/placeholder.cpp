// Keeps the game library non-empty while a build has no game sources yet.
namespace fw::detail { int game_library_anchor = 0; }
