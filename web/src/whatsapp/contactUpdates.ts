// "wp.contact.updated": renames a contact wherever the WhatsApp caches hold it. A contact
// matches by id, or by the digits of its phone when both phones have digits: a contact
// without a phone never matches an event without one.

import type { QueryClient } from "@tanstack/react-query";
import { whatsappKeys } from "./whatsappKeys";

export interface ContactUpdate {
  id?: number | string | null;
  name?: string | null;
  phone?: string | null;
}

type Contact = Record<string, unknown>;

const digitsOf = (phone: unknown): string => (typeof phone === "string" ? phone.replace(/\D/g, "") : "");

export function contactMatches(contact: Contact, update: ContactUpdate): boolean {
  if (update.id !== undefined && update.id !== null && String(contact.id) === String(update.id)) return true;
  const wanted = digitsOf(update.phone);
  return wanted !== "" && digitsOf(contact.phone) === wanted;
}

function renamed(contact: unknown, update: ContactUpdate): unknown {
  if (typeof contact !== "object" || contact === null || !contactMatches(contact as Contact, update)) return contact;
  return { ...contact, name: update.name };
}

/** A contact list: a list, or an object whose `data` is the list. */
function renameInList(data: unknown, update: ContactUpdate): unknown {
  if (Array.isArray(data)) return data.map((contact) => renamed(contact, update));
  const list = (data as { data?: unknown } | null)?.data;
  return Array.isArray(list) ? { ...(data as object), data: list.map((contact) => renamed(contact, update)) } : data;
}

/** Paged data whose pages hold `data.contact`. */
function renameInPages(data: unknown, update: ContactUpdate): unknown {
  const pages = (data as { pages?: unknown } | null)?.pages;
  if (!Array.isArray(pages)) return data;
  return {
    ...(data as object),
    pages: pages.map((page: { data?: { contact?: unknown } } | null) =>
      page?.data && "contact" in page.data ? { ...page, data: { ...page.data, contact: renamed(page.data.contact, update) } } : page,
    ),
  };
}

export function applyContactUpdate(queryClient: QueryClient, update: ContactUpdate): void {
  if (typeof update.name !== "string") return;
  queryClient.setQueriesData({ queryKey: whatsappKeys.contacts() }, (data: unknown) => renameInList(data, update));
  for (const queryKey of [whatsappKeys.cardMessages(), whatsappKeys.environment()]) {
    queryClient.setQueriesData({ queryKey }, (data: unknown) => renameInPages(data, update));
    void queryClient.refetchQueries({ queryKey, type: "active" });
  }
}
