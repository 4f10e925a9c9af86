// The upload queue's tasks as the views outside this area read them (the sidebar's
// uploads card, the card's attachment panel).

export {
  canResumeFromParts,
  isFinishedUpload,
  UPLOAD_STATUS_LABELS,
  uploadedPercent,
  type UploadStatus,
  type UploadTarget,
  type UploadTask,
} from "./uploads/uploadTask";
