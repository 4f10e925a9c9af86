// The upload transfer, the file rules and the registry of upload senders, for the areas
// that send files.

export {
  BACKGROUND_UPLOAD_BYTES,
  BLOCKED_EXTENSIONS,
  LARGE_UPLOAD_BYTES,
  MIB,
  UPLOAD_LIMIT_BYTES,
  effectiveUploadLimit,
  fileExtension,
  formatBytes,
  isBackgroundUpload,
  isLargeUpload,
  uploadContentType,
  uploadProblemMessage,
  validateUpload,
  type UploadProblem,
} from "./uploads/fileRules";
export type { MultipartSession, SessionPart } from "./uploads/partPlan";
export { apiUploadError, isCanceled, UPLOAD_CANCELED, UploadError, type UploadStage } from "./uploads/uploadError";
export { abortMultipartUpload, assertUploadable, uploadFile } from "./uploads/uploadFile";
export type { UploadOptions, UploadProgress } from "./uploads/uploadOptions";
export type { UploadedObject, UploadFolder } from "./uploads/uploadTransport";
export { registerUploadSender, type UploadSender } from "./uploads/uploadSenders";
export { CARD_ATTACHMENT_UPLOAD } from "./uploads/uploadTask";
