// Linked into the sanitizer build only. The GL, SDL and OpenAL libraries unload their drivers
// (dlclose) before LeakSanitizer looks at the heap at exit; their leaks then show as "<unknown
// module>" frames that no suppression can name, and hide leaks of ours. Keeping every library
// loaded until exit lets tools/lsan.supp name them.
extern "C" int dlclose(void*) {
    return 0;
}
