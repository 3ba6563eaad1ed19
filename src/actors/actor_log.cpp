/*
 * Writes a message about an actor, tagged with the scene line that placed it when one was
 * recorded.
 */
#include "actors/actor_log.h"

#include "core/log.h"

void WriteActorLog(const Actor& actor, const std::string& message) {
  if (actor.scene_line > 0)
    WriteLogAtSceneLine(actor.scene_line, message);
  else
    WriteLog(message);
}
