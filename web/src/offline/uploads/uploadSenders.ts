// Who sends the files of each kind of upload target, registered at start by the area that
// owns the target.

import type { UploadHooks } from "./uploadQueue";
import type { UploadTarget } from "./uploadTask";

export interface UploadSender {
  upload(target: UploadTarget, file: File, hooks: UploadHooks): Promise<unknown>;
  /** Refreshes what shows the target's files once one arrived. */
  refresh(target: UploadTarget): Promise<void>;
}

const senders = new Map<UploadTarget["kind"], UploadSender>();

export function registerUploadSender(kind: UploadTarget["kind"], sender: UploadSender): void {
  senders.set(kind, sender);
}

export function uploadSenderFor(target: UploadTarget): UploadSender {
  const sender = senders.get(target.kind);
  if (!sender) throw new Error(`nothing sends uploads to ${target.kind}`);
  return sender;
}
