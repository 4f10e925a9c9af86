// Media dropped or pasted into an editor inside this provider are uploaded for its owner;
// `onUploadingChange` is true from the first upload's start to the last one's end.

import type { Editor } from "@tiptap/core";
import { createContext, useCallback, useContext, useRef, type ReactNode } from "react";
import { readHttpFailure } from "../../core/http/httpFailure";
import { useAsRef } from "../../kit/hooks/useAsRef";
import { toast } from "../../kit/toast";
import { uploadProblemMessage, validateUpload } from "../../offline/uploadTransfer";
import { uploadMediaBlock, type MediaOwnerType } from "./mediaUpload";
import { insertUploadPlaceholder, settleUploadPlaceholder } from "./transforms";

export const MEDIA_NEEDS_OWNER = "Salve antes de anexar mídia: um arquivo guardado só neste aparelho ficaria quebrado para as outras pessoas.";

/** Uploads the files, each shown meanwhile by a placeholder at the end of the document. */
export type InsertFiles = (editor: Editor, files: File[]) => Promise<void>;

const MediaUploadContext = createContext<InsertFiles | null>(null);

let uploadCount = 0;
const nextUploadId = () => `upload-${Date.now().toString(36)}-${(uploadCount += 1)}`;

interface ProviderProps {
  type: MediaOwnerType;
  id: unknown;
  onUploadingChange?: (uploading: boolean) => void;
  children: ReactNode;
}

export function EditorMediaUploadProvider({ type, id, onUploadingChange, children }: ProviderProps) {
  const running = useRef(0);
  const changed = useAsRef(onUploadingChange);

  const track = useCallback(async (upload: () => Promise<void>) => {
    running.current += 1;
    if (running.current === 1) changed.current?.(true);
    try {
      await upload();
    } finally {
      running.current -= 1;
      if (running.current === 0) changed.current?.(false);
    }
  }, [changed]);

  const insertFiles = useCallback<InsertFiles>(
    async (editor, files) => {
      if (typeof id !== "number" || !Number.isInteger(id) || id <= 0) {
        toast.error(MEDIA_NEEDS_OWNER);
        return;
      }
      const owner = { type, id };
      const uploads = files.flatMap((file) => {
        const problem = validateUpload(file);
        if (problem) {
          toast.error(uploadProblemMessage(file.name, problem));
          return [];
        }
        const uploadId = nextUploadId();
        insertUploadPlaceholder(editor, uploadId, file.name);
        return [{ file, uploadId }];
      });
      await Promise.all(
        uploads.map(({ file, uploadId }) =>
          track(async () => {
            try {
              settleUploadPlaceholder(editor, uploadId, await uploadMediaBlock(file, owner));
            } catch (error) {
              settleUploadPlaceholder(editor, uploadId, null);
              toast.error(readHttpFailure(error).message);
            }
          }),
        ),
      );
    },
    [id, type, track],
  );

  return <MediaUploadContext.Provider value={insertFiles}>{children}</MediaUploadContext.Provider>;
}

/** Inserts files through the provider in force; without one nothing is inserted and a toast says why. */
export function useInsertFiles(): InsertFiles {
  const insert = useContext(MediaUploadContext);
  return useCallback<InsertFiles>(
    async (editor, files) => {
      if (insert) return insert(editor, files);
      toast.error(MEDIA_NEEDS_OWNER);
    },
    [insert],
  );
}
