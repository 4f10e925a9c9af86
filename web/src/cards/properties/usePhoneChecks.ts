// What the panel reads of the card's WhatsApp side: whether its environment has a
// connected number, whether the phone is locked (`phone_block`, or a current conversation
// open or waiting with messages), and the two saves no user asks for: a phone of at least
// 10 digits once per card (the server checks it for WhatsApp) unless the card's WhatsApp
// status is known, and the contact's phone copied into the card while its conversation is
// active, once per card and phone. Both send only the phone and the user.

import { useInfiniteQuery, useQuery, useQueryClient } from "@tanstack/react-query";
import { useEffect } from "react";
import { cardMessagesQuery, cardPhoneLocked, whatsappNumbersQuery, type CardMessagesPage } from "../../whatsapp/whatsappQueries";
import { whatsappKeys } from "../../whatsapp/whatsappKeys";
import { isFlagSet, type Card } from "../cardRecords";
import { digitsOf, MIN_PHONE_DIGITS, typedPhoneDigits } from "./panelFields";

const ACTIVE = new Set(["open", "waiting"]);

/** The automatic saves already made in this page's life, so a panel opened again does not repeat them. */
const doneSaves = new Set<string>();

/** True the first time for `key`. */
function firstTime(key: string): boolean {
  if (doneSaves.has(key)) return false;
  doneSaves.add(key);
  return true;
}

/** The contact's digits when its conversation is active; null otherwise. */
export function activeContactPhone(page: CardMessagesPage | undefined): string | null {
  const current = page?.data?.conversations?.find((conversation) => conversation.is_current);
  if (!current || !ACTIVE.has(String(current.status))) return null;
  const contact = page?.data?.contact as { phone?: unknown } | null | undefined;
  const digits = digitsOf(typeof contact?.phone === "string" ? contact.phone : "");
  return digits || null;
}

interface PhoneChecks {
  card: Card;
  environmentId: number | undefined;
  /** The panel is open and the user may edit. */
  active: boolean;
  savePhone: (digits: string) => void;
}

export function usePhoneChecks({ card, environmentId, active, savePhone }: PhoneChecks) {
  const client = useQueryClient();
  const numbers = useQuery(whatsappNumbersQuery());
  const hasWhatsAppNumber = (numbers.data ?? []).some((number) => number.environment_id === environmentId && !!number.connected_phone);
  const messages = useInfiniteQuery({ ...cardMessagesQuery(card.id), enabled: hasWhatsAppNumber });
  const firstPage = messages.data?.pages[0];
  const locked = isFlagSet(card.phone_block) || cardPhoneLocked(firstPage);
  const cardDigits = digitsOf(card.phone as string | null | undefined);
  const contactDigits = activeContactPhone(firstPage);

  useEffect(() => {
    if (!active || typedPhoneDigits(cardDigits).length < MIN_PHONE_DIGITS) return;
    if (client.getQueryData(whatsappKeys.cardWpStatus(card.id)) !== undefined) return;
    if (firstTime(`check:${card.id}`)) savePhone(cardDigits);
  }, [active, card.id, cardDigits, client, savePhone]);

  useEffect(() => {
    if (!active || !contactDigits || contactDigits === cardDigits) return;
    if (firstTime(`contact:${card.id}:${contactDigits}`)) savePhone(contactDigits);
  }, [active, card.id, cardDigits, contactDigits, savePhone]);

  return { hasWhatsAppNumber, locked };
}
