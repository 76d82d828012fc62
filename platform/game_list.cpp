/*
 * Builds titles from the index alone, without a table.
 */
#include "platform/game_list.h"

// Item 0 reads "<?> Game 1".
QString PreferenceGameItem(int i) { return QStringLiteral("<?> Game %1").arg(i + 1); }
