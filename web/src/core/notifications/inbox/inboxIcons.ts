// The icon and colours of an inbox item by kind: the context's kind, else the broad kind,
// painted with the light shade of a palette colour.

import {
  AlarmClock,
  ArchiveRestore,
  AtSign,
  Bell,
  Building2,
  CalendarClock,
  CircleCheck,
  Clock,
  CreditCard,
  Gem,
  Layers,
  Link2,
  ListChecks,
  ListTree,
  Mail,
  MailCheck,
  MessageCircle,
  MessageSquare,
  MessageSquareText,
  Paperclip,
  PencilLine,
  Phone,
  Repeat,
  Shield,
  SquareCheckBig,
  TrendingUp,
  UserCheck,
  Wallet,
  type LucideIcon,
} from "lucide-react";
import { colourPalette } from "../../../kit/colour/palette";
import { contextType, type InboxNotification } from "./inboxNotification";

export interface NotificationColours {
  background: string;
  text: string;
}

const KINDS: Readonly<Record<string, { icon: LucideIcon; colour: string }>> = {
  chat: { icon: MessageCircle, colour: "laranja" },
  chat_mention: { icon: AtSign, colour: "laranja" },
  enterprise: { icon: Building2, colour: "azul" },
  message_received: { icon: MessageSquare, colour: "azul" },
  card_comment: { icon: MessageSquareText, colour: "azul" },
  card_attachment: { icon: Paperclip, colour: "azul" },
  environment: { icon: Layers, colour: "lima" },
  environment_linked: { icon: Link2, colour: "lima" },
  card: { icon: SquareCheckBig, colour: "verde-agua" },
  card_status: { icon: CircleCheck, colour: "verde-agua" },
  card_mention: { icon: AtSign, colour: "roxo" },
  comment_mention: { icon: AtSign, colour: "roxo" },
  note_mention: { icon: AtSign, colour: "roxo" },
  responsable_card: { icon: UserCheck, colour: "roxo" },
  checklist_assigned: { icon: ListChecks, colour: "roxo" },
  subtask_assigned: { icon: ListTree, colour: "roxo" },
  card_updated: { icon: PencilLine, colour: "violeta" },
  card_due_changed: { icon: CalendarClock, colour: "rosa" },
  deadline_reached: { icon: AlarmClock, colour: "rosa" },
  card_due: { icon: Clock, colour: "rosa" },
  recurrent_card: { icon: Repeat, colour: "verde" },
  recurrent_assigned: { icon: Repeat, colour: "verde" },
  promoted: { icon: TrendingUp, colour: "verde" },
  whatsapp_lead_message: { icon: Phone, colour: "verde" },
  trash_restored: { icon: ArchiveRestore, colour: "vermelho" },
  payment_failed: { icon: CreditCard, colour: "vermelho" },
  role_changed: { icon: Shield, colour: "slate" },
  plan_changed: { icon: Gem, colour: "cinza" },
  payment_responsible: { icon: Wallet, colour: "cinza" },
  invite: { icon: Mail, colour: "cau" },
  enterprise_invite: { icon: Mail, colour: "cau" },
  invite_accepted: { icon: MailCheck, colour: "cau" },
};

const NEUTRAL: NotificationColours = { background: "#f1f5f9", text: "#64748b" };

function kindOf(item: InboxNotification) {
  const key = contextType(item) || (typeof item.notification_type === "string" ? item.notification_type : "");
  return Object.hasOwn(KINDS, key) ? KINDS[key] : undefined;
}

export function notificationIcon(item: InboxNotification): LucideIcon {
  return kindOf(item)?.icon ?? Bell;
}

export function notificationColours(item: InboxNotification): NotificationColours {
  const name = kindOf(item)?.colour;
  const shade = colourPalette.find((entry) => entry.name === name)?.light;
  return shade ? { background: shade.bg, text: shade.text } : NEUTRAL;
}
