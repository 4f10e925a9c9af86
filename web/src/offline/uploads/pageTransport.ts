// The page's upload transport: the /uploads requests through the API client, and storage
// PUTs through a plain client that carries none of the API server's headers.

import axios from "axios";
import { apiClient } from "../../core/http/clients";
import { apiUploadError, isCanceled, storageUploadError, type UploadStage } from "./uploadError";
import type { StoragePut, UploadTransport } from "./uploadTransport";

const PRESIGN_VALIDITY_MS = 30 * 60 * 1000;

const storageClient = axios.create();

async function call<T>(stage: UploadStage, path: string, body: unknown): Promise<T> {
  try {
    const { data } = await apiClient.post<{ data: T }>(path, body);
    return data.data;
  } catch (error) {
    throw apiUploadError(error, stage);
  }
}

async function put({ url, body, headers, target, onProgress, signal }: StoragePut): Promise<{ etag: string | null }> {
  try {
    const answer = await storageClient.put(url, body, {
      headers,
      signal,
      onUploadProgress: (event) => onProgress(event.loaded),
    });
    const etag = answer.headers["etag"];
    return { etag: typeof etag === "string" && etag !== "" ? etag : null };
  } catch (error) {
    if (isCanceled(error)) throw error;
    throw storageUploadError(error, target);
  }
}

export const pageTransport: UploadTransport = {
  presign: async (body) => ({ ...(await call<{ url: string; headers: Record<string, string | string[]>; path: string }>("presign", "/uploads/presign", body)), expiresAt: Date.now() + PRESIGN_VALIDITY_MS }),
  confirm: (body) => call("confirm", "/uploads/confirm", body),
  createMultipart: (body) => call("create", "/uploads/multipart/create", body),
  signParts: async (body) => (await call<{ urls?: { part_number: number; url: string }[] }>("sign", "/uploads/multipart/sign", body)).urls ?? [],
  listParts: async (body) => (await call<{ parts?: { part_number: number; etag: string }[] }>("sign", "/uploads/multipart/parts", body)).parts ?? [],
  completeMultipart: (body) => call("complete", "/uploads/multipart/complete", body),
  abortMultipart: (body) => call("sign", "/uploads/multipart/abort", body),
  put,
};
