// What the cards add to the shared flows: their queue entities, the board query index on
// the page's query client, their realtime events (the environment's live card events among
// them), the sender of card attachments in the upload queue, their enqueuers on the debug
// handle, and the sign-out cleanup of the remembered task-details tabs and the calendar
// visibility's page-wide copies.

import { queryClient } from "../core/query/queryClient";
import { registerChannelHandlers } from "../core/realtime/channelRegistry";
import { registerSignOutCleanup } from "../core/session/signOutCleanup";
import { addToDebugHandle } from "../offline/debugHandle";
import { CARD_ATTACHMENT_UPLOAD, registerUploadSender } from "../offline/uploadTransfer";
import { forgetCalendarVisibility } from "./calendarVisibility";
import { uploadCardAttachment } from "./cardAttachmentUpload";
import { enterpriseCardEvents, userCardEvents } from "./cardEvents";
import { installBoardQueryIndex } from "./data/cache/boardQueryIndex";
import {
  bulkViaQueue,
  cardFieldViaQueue,
  enqueueCardCreate,
  enqueueCardDelete,
  enqueueCardMove,
  enqueueCardUpdate,
  registerCardEntities,
} from "./data/cardActions";
import { environmentCardEvents } from "./data/live/environmentCardEvents";
import { clearRememberedTabs } from "./rememberedTabs";

export function registerCards(): void {
  registerCardEntities();
  installBoardQueryIndex(queryClient);
  registerChannelHandlers("enterprise", enterpriseCardEvents);
  registerChannelHandlers("user", userCardEvents);
  registerChannelHandlers("environment", environmentCardEvents);
  registerUploadSender(CARD_ATTACHMENT_UPLOAD, {
    upload: (target, file, hooks) => uploadCardAttachment(target.cardUuid, file, hooks),
    refresh: ({ cardUuid }) => queryClient.invalidateQueries({ queryKey: ["cardAttachments", cardUuid] }),
  });
  addToDebugHandle("cardQueue", { enqueueCardCreate, enqueueCardUpdate, enqueueCardDelete, enqueueCardMove, cardFieldViaQueue, bulkViaQueue });
  registerSignOutCleanup(clearRememberedTabs);
  registerSignOutCleanup(forgetCalendarVisibility);
}
